#pragma once

#include "analysis_kit/card_validation_class.h"
#include "platform/image/rgb_image.h"

namespace kit {

// How the card entry hands back its judgement: the judged image (the crop of the capture
// rectangle), its class and whether the card is accepted.
class CardValidationCallBack {
public:
    virtual ~CardValidationCallBack() = default;
    virtual void takePicture(const platform::RgbImage& image, CardValidationClass cardClass,
                             bool valid) = 0;
};

}  // namespace kit
