#pragma once

#include <optional>
#include <vector>

#include "analysis_kit/ai_service/models/detection.h"
#include "analysis_kit/face_validation_class.h"

namespace kit {

struct DetectionVerdict {
    FaceValidationClass result = FaceValidationClass::NO_FACE;
    // How far the head is turned, -100 to 100; 0 unless the result is VALID.
    double percent = 0;
};

// The face pipeline's judgements of one frame, kept free of threads and models.
class FaceVerdict {
public:
    // all: faces in the whole frame; inMask: faces in the capture rectangle.
    static DetectionVerdict detection(const std::vector<Detection>& all,
                                      const std::vector<Detection>& inMask);
    // scores: the occlusion classes of the crop, absent when it was not classified.
    static FaceValidationClass liveness(const std::vector<Detection>& all,
                                        const std::vector<Detection>& inMask,
                                        const std::optional<std::vector<float>>& scores);

    static double triangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
    // From the areas of the left (a2) and right (a1) ear-eye-mouth triangles; the sign is
    // negated on Android.
    static double computePercent(double a2, double a1);
    // The first position of the largest score; a NaN never wins. -1 when there is no real score,
    // which is no face.
    static int _getMaxIndex(const std::vector<float>& scores);
};

}  // namespace kit
