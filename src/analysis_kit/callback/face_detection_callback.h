#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "analysis_kit/ai_service/models/detection.h"
#include "platform/image/rgb_image.h"

namespace kit {

// Every detection reply: the faces in the capture rectangle (fractions of the crop), the crop,
// whether the result is VALID, the result's name and English text, and the head turn (-100 to
// 100, 0 unless VALID).
using FaceDetectionCallback =
    std::function<void(const std::vector<Detection>& detections, const platform::RgbImage& image,
                       bool accepted, const QString& name, const QString& message, double percent)>;

}  // namespace kit
