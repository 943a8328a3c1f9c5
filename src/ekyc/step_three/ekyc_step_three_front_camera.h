#pragma once

#include "ekyc/step_three/ekyc_step_three_card_camera.h"

namespace ekyc {

// Step 3.1: the picture of the card front.
class EKycStepThreeFrontCamera : public EKycStepThreeCardCamera {
    Q_OBJECT
public:
    EKycStepThreeFrontCamera();
};

}  // namespace ekyc
