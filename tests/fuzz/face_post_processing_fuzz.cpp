// The face detector's post-processing and the face verdicts on arbitrary model outputs (NaN and
// infinity included) and image sizes: decoding, suppression, the false-box removal, the head
// turn and the occlusion class never crash, and a NaN score is never the free face.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/face_verdict.h"

using kit::Detection;
using kit::FaceValidationClass;
using kit::FaceVerdict;

namespace {

// Mostly values a model gives, now and then any bit pattern at all.
double anyValue(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) {
        return std::bit_cast<double>(input.ConsumeIntegral<uint64_t>());
    }
    return input.ConsumeIntegral<int16_t>() / 256.0;
}

std::vector<double> values(FuzzedDataProvider& input, std::size_t count) {
    std::vector<double> list;
    for (std::size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        list.push_back(anyValue(input));
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int width =
        input.ConsumeBool() ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(1, 2000);
    const int height =
        input.ConsumeBool() ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(1, 2000);
    const std::size_t boxes = input.ConsumeIntegralInRange<std::size_t>(0, 896);
    kit::FaceModelOutputs outputs;
    outputs.scores = values(input, boxes);
    outputs.boxes = values(input, boxes * 16);

    kit::Detector detector(nullptr);
    const std::vector<Detection> all = detector.postProcess(outputs, width, height);
    const std::vector<Detection> inMask = detector.postProcess(outputs, width / 2, height / 2);
    FaceVerdict::detection(all, inMask);

    std::vector<float> scores;
    for (int i = 0; i < 5; ++i) {
        scores.push_back(static_cast<float>(anyValue(input)));
    }
    const FaceValidationClass verdict = FaceVerdict::liveness(all, inMask, scores);
    if (verdict == FaceValidationClass::VALID && std::isnan(scores[0])) {
        std::abort();
    }
    return 0;
}
