/*
 * Judges one card image. The frame is cropped upright, the card model scores it, and the top score
 * picks a class. The side rule for the configured step then decides acceptance before the callback
 * receives the image, class and verdict. The model load starts in the constructor and is not
 * awaited, and an empty prediction raises an error instead of a callback.
 */
#include "analysis_kit/card_validation.h"

#include "analysis_kit/utils/highest_score.h"
#include "analysis_kit/utils/image_utils.h"
#include "platform/async/unawaited.h"

namespace kit {

using C = CardValidationClass;

namespace {

bool isFront(C cardClass) {
    return cardClass == C::valid_front_CCCD || cardClass == C::valid_front_CMND ||
           cardClass == C::valid_front_chip;
}

bool isBack(C cardClass) {
    return cardClass == C::valid_back_CCCD || cardClass == C::valid_back_CMND ||
           cardClass == C::valid_back_chip;
}

}  // namespace

CardValidation::CardValidation(SdkConfig sdkConfig, CardValidationCallBack& validationCallBack)
    : validationCallBack_(validationCallBack), sdkConfig_(std::move(sdkConfig)) {
    platform::unawaited(cardLiveness_._loadModel());
}

void CardValidation::detect(const platform::CameraImage& frame) {
    const auto crop = ImageUtils::uprightCrop(frame, sdkConfig_);
    if (!crop) {
        throw CardValidationError("The camera frame cannot be converted");
    }
    detectImage(*crop);
}

void CardValidation::detectImage(const platform::RgbImage& image) {
    const auto scores = cardLiveness_.predict(image);
    if (!scores) {
        throw CardValidationError("Interpreter not initialized");
    }
    // A score vector with no real score gives -1, which is mapped to 0, invalid_background.
    const int index = _getMaxIndex(*scores);
    if (index >= CardValidationClassExt::kModelClasses) {
        throw CardValidationError("The card model gives more scores than there are classes");
    }
    C cardClass = static_cast<C>(index);
    const bool ok = validation(cardClass);
    // A valid card of the wrong side is reported as invalid_SIDE with valid false. For example,
    // valid_back_CCCD while the step is CARDFRONT. Other invalid classes keep their own class.
    if (!ok && (isFront(cardClass) || isBack(cardClass))) {
        cardClass = C::invalid_SIDE;
    }
    validationCallBack_.takePicture(image, cardClass, ok);
}

int CardValidation::_getMaxIndex(const std::vector<float>& scores) {
    const int best = HighestScore::indexOf(scores);
    return best < 0 ? 0 : best;
}

bool CardValidation::validation(C cardClass) const {
    if (cardClass == C::valid_PASSPORT) {
        return true;
    }
    // Any step other than CARDFRONT asks for the back side.
    return sdkConfig_.validationStep == ValidationStep::CARDFRONT ? isFront(cardClass)
                                                                  : isBack(cardClass);
}

}  // namespace kit
