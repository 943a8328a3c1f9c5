#include "ekyc/success/ekyc_success.h"

namespace ekyc {

EKycSuccess::EKycSuccess(FinishResponseModel finish) : finish_(std::move(finish)) {
    setObjectName(QStringLiteral("EKycSuccess"));
}

}  // namespace ekyc
