/*
 * Step 3.1, the card-front camera page: it passes the CARDFRONT step, its title and its
 * instruction to the shared card camera page.
 */
#include "ekyc/step_three/ekyc_step_three_front_camera.h"

namespace ekyc {

EKycStepThreeFrontCamera::EKycStepThreeFrontCamera()
    : EKycStepThreeCardCamera(
          kit::ValidationStep::CARDFRONT, QStringLiteral("3.1   Chụp mặt trước CMND/ CCCD"),
          QStringLiteral("Đưa mặt trước CMND/ CCCD của bạn lên trước camera và bấm chụp")) {
    setObjectName(QStringLiteral("EKycStepThreeFrontCamera"));
}

}  // namespace ekyc
