#pragma once

#include "ekyc/step_three/ekyc_step_three_card_camera.h"

namespace ekyc {

// Step 3.2: the picture of the card back.
class EKycStepThreeBackCamera : public EKycStepThreeCardCamera {
    Q_OBJECT
public:
    EKycStepThreeBackCamera();
};

}  // namespace ekyc
