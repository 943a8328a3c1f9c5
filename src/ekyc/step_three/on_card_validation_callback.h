#pragma once

#include <QString>

#include "analysis_kit/callback/card_validation_call_back.h"
#include "analysis_kit/utils/validation_step.h"
#include "platform/ui/build_context.h"

namespace ekyc {

// What a card camera page does with the kit's judgement: an accepted picture is uploaded for
// the page's side, a refused one puts the refusal text in the side's error box.
class OnCardValidationCallback : public kit::CardValidationCallBack {
public:
    OnCardValidationCallback(platform::BuildContext currentContext, kit::ValidationStep side);

    void takePicture(const platform::RgbImage& image, kit::CardValidationClass cardClass,
                     bool valid) override;

    static QString getMessageFromCardValidationResult(kit::CardValidationClass cardClass);

private:
    platform::BuildContext currentContext_;
    kit::ValidationStep side_;
};

}  // namespace ekyc
