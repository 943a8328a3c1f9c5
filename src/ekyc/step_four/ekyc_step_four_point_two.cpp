#include "ekyc/step_four/ekyc_step_four_point_two.h"

namespace ekyc {

EKycStepFourPointTwo::EKycStepFourPointTwo() {
    setObjectName(QStringLiteral("EKycStepFourPointTwo"));
}

}  // namespace ekyc
