/*
 * Handles the analysis kit's verdict on a card frame for the one side fixed at construction.
 * takePicture reads the step-three notifier through the stored context. A valid frame clears that
 * side's error and starts its upload without waiting for it. An invalid frame sets the side's
 * error flag and a message chosen by getMessageFromCardValidationResult. The notifier's own busy
 * check drops further valid frames while an upload runs.
 */
#include "ekyc/step_three/on_card_validation_callback.h"

#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "platform/async/unawaited.h"

namespace ekyc {

namespace {

using C = kit::CardValidationClass;

const QString kIntoFrame = QStringLiteral("Vui lòng đưa giấy tờ tùy thân vào khung");
const QString kGlareOrCover =
    QStringLiteral("Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin");

}  // namespace

OnCardValidationCallback::OnCardValidationCallback(platform::BuildContext currentContext,
                                                   kit::ValidationStep side)
    : currentContext_(std::move(currentContext)), side_(side) {}

void OnCardValidationCallback::takePicture(const platform::RgbImage& image,
                                           kit::CardValidationClass cardClass, bool valid) {
    // Once the context has no scope there is no notifier to read, so the verdict is dropped.
    if (!currentContext_.scope()) {
        return;
    }
    auto* holder = currentContext_.read<EKycStepThreeNotifier>();
    // Any step other than CARDFRONT is treated as the back.
    const bool front = side_ == kit::ValidationStep::CARDFRONT;
    if (valid) {
        if (front) {
            holder->setIsCaptureFrontCameraError(false);
            holder->setCaptureFrontCameraErrorMessage(QString());
            // The upload is not awaited, so takePicture returns at once. A second valid frame that
            // arrives meanwhile is ignored by the notifier's isLoading check.
            platform::unawaited(holder->uploadImageFront(currentContext_, image));
        } else {
            holder->setIsCaptureBackCameraError(false);
            holder->setCaptureBackCameraErrorMessage(QString());
            platform::unawaited(holder->uploadImageBack(currentContext_, image));
        }
        return;
    }
    const QString text = getMessageFromCardValidationResult(cardClass);
    // The stored picture is left untouched here; only the side's error flag and text change.
    if (front) {
        holder->setIsCaptureFrontCameraError(true);
        holder->setCaptureFrontCameraErrorMessage(text);
    } else {
        holder->setIsCaptureBackCameraError(true);
        holder->setCaptureBackCameraErrorMessage(text);
    }
}

QString OnCardValidationCallback::getMessageFromCardValidationResult(
    kit::CardValidationClass cardClass) {
    // Background and cut-edge classes both ask for the card inside the frame, and hand-cover and
    // spotlight classes share the glare-or-cover text. The wrong side gets its own text.
    switch (cardClass) {
        case C::invalid_background:
            return kIntoFrame;
        case C::valid_front_CCCD:
        case C::valid_front_CMND:
        case C::valid_front_chip:
        case C::valid_back_CCCD:
        case C::valid_back_chip:
        case C::valid_back_CMND:
        case C::valid_PASSPORT:
            // A valid side is named in the kit's own words.
            return kit::CardValidationClassExt::message(cardClass);
        case C::invalid_hand_cover_CCCD_front:
        case C::invalid_hand_cover_CCCD_back:
        case C::invalid_hand_cover_CMND_front:
        case C::invalid_hand_cover_CMND_back:
        case C::invalid_hand_cover_CHIP_front:
        case C::invalid_hand_cover_CHIP_back:
        case C::invalid_spotlight_CCCD_front:
        case C::invalid_spotlight_CCCD_back:
        case C::invalid_spotlight_CMND_front:
        case C::invalid_spotlight_CMND_back:
        case C::invalid_spotlight_CHIP_front:
        case C::invalid_spotlight_CHIP_back:
            return kGlareOrCover;
        case C::invalid_cut_edge_CMND_front:
        case C::invalid_cut_edge_CMND_back:
        case C::invalid_cut_edge_CCCD_front:
        case C::invalid_cut_edge_CCCD_back:
        case C::invalid_cut_edge_CHIP_front:
        case C::invalid_cut_edge_CHIP_back:
            return kIntoFrame;
        case C::invalid_SIDE:
            return QStringLiteral("Hãy sử dụng đúng mặt giấy tờ tùy thân");
    }
    // Reached only for a class value that none of the cases name.
    return QStringLiteral("Không tồn tại");
}

}  // namespace ekyc
