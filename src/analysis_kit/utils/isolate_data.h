#pragma once

#include <cstdint>

#include "analysis_kit/utils/reply_port.h"
#include "analysis_kit/utils/sdk_config.h"
#include "platform/camera/camera_image.h"

namespace kit {

// A request to the detection worker.
struct IsolateData {
    platform::CameraImage cameraImage;
    // The face detector's interpreter, made on the UI thread.
    std::uintptr_t interpreterAddress = 0;
    ReplyPort responsePort;
    SdkConfig sdkConfig;
};

}  // namespace kit
