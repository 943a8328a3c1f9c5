#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "analysis_kit/ai_service/models/detection.h"
#include "platform/image/rgb_image.h"

namespace kit {

// The detection worker's answer to one frame: faces in the whole upright image, that image, faces
// in the crop of the capture rectangle, and the crop. All empty when the frame failed.
struct DetectionReply {
    std::vector<Detection> all;
    platform::RgbImage image;
    std::vector<Detection> inMask;
    platform::RgbImage crop;
};

// The occlusion worker's answer: the class scores, or nothing, and the image it was given.
struct OcclusionReply {
    std::optional<std::vector<float>> scores;
    platform::RgbImage image;
};

using IsolateReply = std::variant<DetectionReply, OcclusionReply>;

}  // namespace kit
