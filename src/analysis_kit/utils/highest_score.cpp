/*
 * One pass keeps the first strictly larger non-NaN score, so ties keep the earlier index; an empty
 * or all-NaN list gives -1.
 */
#include "analysis_kit/utils/highest_score.h"

#include <cmath>

namespace kit {

int HighestScore::indexOf(const std::vector<float>& scores) {
    int best = -1;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (!std::isnan(scores[i]) && (best < 0 || scores[i] > scores[best])) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace kit
