#pragma once

#include <cstdint>
#include <vector>

#include "analysis_kit/ai_service/models/detection.h"
#include "analysis_kit/utils/reply_port.h"
#include "platform/image/rgb_image.h"

namespace kit {

// A request to the occlusion worker: the crop of a detection reply and its faces.
struct FaceLivenessIsolateData {
    platform::RgbImage image;
    // The occlusion classifier's interpreter, made on the UI thread.
    std::uintptr_t interpreterAddress = 0;
    ReplyPort responsePort;
    std::vector<Detection> detections;
};

}  // namespace kit
