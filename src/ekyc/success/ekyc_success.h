#pragma once

#include "ekyc/apis/models/response/finish_response_model.h"
#include "platform/ui/page.h"

namespace ekyc {

// The closing page: the opened account.
class EKycSuccess : public platform::Page {
    Q_OBJECT
public:
    explicit EKycSuccess(FinishResponseModel finish);

    const FinishResponseModel& finish() const { return finish_; }

private:
    FinishResponseModel finish_;
};

}  // namespace ekyc
