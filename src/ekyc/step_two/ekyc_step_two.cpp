#include "ekyc/step_two/ekyc_step_two.h"

namespace ekyc {

EKycStepTwo::EKycStepTwo(QString lastStep) : lastStep_(std::move(lastStep)) {
    setObjectName(QStringLiteral("EKycStepTwo"));
}

}  // namespace ekyc
