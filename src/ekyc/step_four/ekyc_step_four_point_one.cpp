#include "ekyc/step_four/ekyc_step_four_point_one.h"

namespace ekyc {

EKycStepFourPointOne::EKycStepFourPointOne() {
    setObjectName(QStringLiteral("EKycStepFourPointOne"));
}

}  // namespace ekyc
