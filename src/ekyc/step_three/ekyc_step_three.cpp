#include "ekyc/step_three/ekyc_step_three.h"

namespace ekyc {

EKycStepThree::EKycStepThree() {
    setObjectName(QStringLiteral("EKycStepThree"));
}

}  // namespace ekyc
