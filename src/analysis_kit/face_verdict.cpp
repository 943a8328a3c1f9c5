/*
 * Turns detector and occlusion-model outputs into face results. The detection verdict checks face
 * counts and measures head turn from landmark triangles. The liveness verdict checks face counts,
 * face size and the top occlusion score.
 */
#include "analysis_kit/face_verdict.h"

#include <algorithm>
#include <cmath>

#include "analysis_kit/utils/highest_score.h"
#include "platform/device/device_info.h"

namespace kit {

namespace {

using C = FaceValidationClass;

// A face box smaller than this share of the crop is too far from the camera.
constexpr double kSmallestFaceArea = 0.36;

// Follows the index order of the occlusion model's output. Any index outside 0 to 4, including -1
// for no real score, reads as NO_FACE.
C occlusionClass(int index) {
    switch (index) {
        case 0:
            return C::VALID;
        case 1:
            return C::HAND;
        case 2:
            return C::MASK;
        case 3:
            return C::SUNGLASSES;
        case 4:
            return C::COVER;
        default:
            return C::NO_FACE;
    }
}

// Reads landmarks 0, 1, 3, 4 and 5, so the face must carry at least six.
double headTurn(const Detection& face) {
    const std::vector<Landmark>& l = face.landmarks;
    // Right ear, right eye and mouth against left ear, left eye and mouth.
    const double a1 = FaceVerdict::triangleArea(l[4].x, l[4].y, l[0].x, l[0].y, l[3].x, l[3].y);
    const double a2 = FaceVerdict::triangleArea(l[5].x, l[5].y, l[1].x, l[1].y, l[3].x, l[3].y);
    return FaceVerdict::computePercent(a2, a1);
}

}  // namespace

DetectionVerdict FaceVerdict::detection(const std::vector<Detection>& all,
                                        const std::vector<Detection>& inMask) {
    // Several faces anywhere in the frame win over the rectangle count. A lone face outside the
    // rectangle gives NO_FACE.
    if (all.size() > 1) {
        return {C::TWO_FACE, 0};
    }
    if (inMask.empty()) {
        return {C::NO_FACE, 0};
    }
    return {C::VALID, headTurn(inMask.front())};
}

FaceValidationClass FaceVerdict::liveness(const std::vector<Detection>& all,
                                          const std::vector<Detection>& inMask,
                                          const std::optional<std::vector<float>>& scores) {
    if (inMask.size() != 1 || !scores) {
        return all.size() > 1 ? C::TWO_FACE : C::NO_FACE;
    }
    const Detection& face = inMask.front();
    // This is the area as a share of the crop. For example, 0.5 × 0.6 = 0.30 is below 0.36 and
    // gives SMALL_FACE.
    if (face.width * face.height < kSmallestFaceArea) {
        return C::SMALL_FACE;
    }
    return occlusionClass(_getMaxIndex(*scores));
}

// Bounding-box area minus three cut-off triangles, each half the absolute product of one side's
// extents. For example, (0,0),(2,0),(0,2) gives 4 − 2 − 0 − 0 = 2.
double FaceVerdict::triangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double minX = std::min({x1, x2, x3});
    const double maxX = std::max({x1, x2, x3});
    const double minY = std::min({y1, y2, y3});
    const double maxY = std::max({y1, y2, y3});
    return (maxX - minX) * (maxY - minY) - std::abs((x2 - x3) * (y2 - y3)) / 2 -
           std::abs((x2 - x1) * (y2 - y1)) / 2 - std::abs((x3 - x1) * (y3 - y1)) / 2;
}

// A share of 0.5 means a turn of 0, and shares 0.8 and 0.2 reach ±100. For example, a1 = 3 and a2
// = 1 give share 0.75, turn 0.8333 and 83.3 before the platform sign.
double FaceVerdict::computePercent(double a2, double a1) {
    const double share = a1 / (a2 + a1);
    const double turn = (share - 0.5) / 0.3;
    double percent = 100 * turn;
    if (turn > 1) {
        percent = 100;
    } else if (turn < -1) {
        percent = -100;
    }
    return platform::DeviceInfo::isIOS() ? percent : -percent;
}

int FaceVerdict::_getMaxIndex(const std::vector<float>& scores) {
    return HighestScore::indexOf(scores);
}

}  // namespace kit
