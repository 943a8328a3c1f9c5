#pragma once

#include <vector>

#include "analysis_kit/ai_service/card_liveness.h"
#include "analysis_kit/callback/card_validation_call_back.h"
#include "analysis_kit/card_validation_class.h"
#include "analysis_kit/card_validation_error.h"
#include "analysis_kit/utils/sdk_config.h"
#include "platform/camera/camera_image.h"

namespace kit {

// The card entry: judges one camera frame of an identity card for the side the page asks for.
// Runs on the UI thread.
class CardValidation {
public:
    // Starts loading the card model and returns at once. The callback must outlive the entry.
    CardValidation(SdkConfig sdkConfig, CardValidationCallBack& validationCallBack);

    // Converts, turns upright on Android, crops to the capture rectangle and judges the frame.
    // When it returns, takePicture has been called once; otherwise it throws (a
    // CardValidationError, or an InterpreterError from the model) and takePicture is not called.
    void detect(const platform::CameraImage& frame);
    void detectImage(const platform::RgbImage& image);

    // The first of the highest scores; a NaN never wins.
    static int _getMaxIndex(const std::vector<float>& scores);
    bool validation(CardValidationClass cardClass) const;

    const CardLiveness& cardLiveness() const { return cardLiveness_; }
    const SdkConfig& sdkConfig() const { return sdkConfig_; }
    // The camera whose frames come next: its sensor orientation turns them upright.
    void setCamera(const platform::CameraDescription& camera) { sdkConfig_.camera = camera; }

private:
    CardValidationCallBack& validationCallBack_;
    CardLiveness cardLiveness_;
    SdkConfig sdkConfig_;
};

}  // namespace kit
