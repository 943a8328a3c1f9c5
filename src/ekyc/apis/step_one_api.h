#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "ekyc/apis/models/response/step_one_confirm_otp_response_model.h"
#include "ekyc/apis/models/response/step_one_response_model.h"

namespace ekyc {

// The public registration endpoints. Each call follows the endpoint-method rule (endpoint_rule.h):
// a status other than 200 fails with ApiException after the dark toast.
class StepOneApi {
public:
    static constexpr const char* kRegisterPath = "user-api/lead-auth/public/api/register";
    static constexpr const char* kUpdatePhonePath = "user-api/lead-auth/public/api/update-phone";
    // Begins with "/": the URL holds two slashes where the base URL ends.
    static constexpr const char* kConfirmOtpPath = "/user-api/lead-auth/public/api/confirmOTP";

    static QCoro::Task<StepOneResponseModel> stepOneSubmit(QString phone, QString pid);
    static QCoro::Task<StepOneResponseModel> stepOneSubmitChangePhoneNumber(QString phone,
                                                                            QString pid);
    static QCoro::Task<StepOneConfirmOTPResponseModel> stepOneConfirmOtp(QString phone, QString pid,
                                                                         QString sessionToConfirmed,
                                                                         QString otp);
};

}  // namespace ekyc
