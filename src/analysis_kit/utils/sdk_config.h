#pragma once

#include <QSizeF>

#include "analysis_kit/utils/mask_view.h"
#include "analysis_kit/utils/validation_step.h"
#include "platform/camera/camera_description.h"

namespace kit {

// What a page hands to a kit entry; never changed afterwards.
struct SdkConfig {
    // In logical pixels, as the page's screen reports it.
    QSizeF screenSize;
    MaskView maskView;
    // Read only by the card entry.
    ValidationStep validationStep = ValidationStep::CARDFRONT;
    // Its sensor orientation turns frames upright on Android.
    platform::CameraDescription camera;
};

}  // namespace kit
