#pragma once

#include <vector>

namespace kit {

// Picks the class a model's scores point to.
class HighestScore {
public:
    // The first position of the largest score; a NaN never wins, not even in first place.
    // -1 when there is no real score.
    static int indexOf(const std::vector<float>& scores);
};

}  // namespace kit
