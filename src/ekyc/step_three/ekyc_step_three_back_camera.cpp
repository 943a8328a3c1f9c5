/*
 * Sets up the shared card-camera page for the card back: the CARDBACK validation step plus this
 * side's title and instruction.
 */
#include "ekyc/step_three/ekyc_step_three_back_camera.h"

namespace ekyc {

EKycStepThreeBackCamera::EKycStepThreeBackCamera()
    : EKycStepThreeCardCamera(
          kit::ValidationStep::CARDBACK, QStringLiteral("3.2   Chụp mặt sau CMND/ CCCD"),
          QStringLiteral("Đưa mặt sau CMND/ CCCD của bạn lên trước camera và bấm chụp")) {
    setObjectName(QStringLiteral("EKycStepThreeBackCamera"));
}

}  // namespace ekyc
