// Both classifiers' choice of the highest score on arbitrary score lists: the choice is a real
// score, the first of the highest, and a NaN never wins.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis_kit/card_validation.h"
#include "analysis_kit/face_verdict.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<float> scores;
    while (input.remaining_bytes() >= sizeof(uint32_t)) {
        scores.push_back(std::bit_cast<float>(input.ConsumeIntegral<uint32_t>()));
    }
    const int face = kit::FaceVerdict::_getMaxIndex(scores);
    check(kit::CardValidation::_getMaxIndex(scores) == std::max(face, 0));
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (face < 0) {
            check(std::isnan(scores[i]));
        } else if (!std::isnan(scores[i])) {
            // Earlier scores are lower, later ones no higher.
            check(i < std::size_t(face) ? scores[i] < scores[face] : scores[i] <= scores[face]);
        }
    }
    if (face >= 0) {
        check(!std::isnan(scores[face]));
    }
    return 0;
}
