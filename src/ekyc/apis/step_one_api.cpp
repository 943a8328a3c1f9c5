/*
 * Sends the three public registration calls. Registering and changing the phone number share one
 * helper, so both post the same body of phone, pid, client id and partner key and differ only in
 * path. Confirming the OTP adds the session and the code to those fields.
 */
#include "ekyc/apis/step_one_api.h"

#include "ekyc/apis/endpoint_rule.h"
#include "ekyc/apis/models/request/step_one_confirm_otp_request_model.h"
#include "ekyc/apis/models/request/step_one_request_model.h"
#include "ekyc/utils/ekyc_config.h"

namespace ekyc {

namespace {

// Takes its strings by value so callers can move theirs in. The client id and partner key are read
// again on every call.
QCoro::Task<StepOneResponseModel> submit(QString path, QString phone, QString pid) {
    const StepOneRequestModel request{phone, pid, ApiHelper::clientId(), EKycConfig::partnerKey()};
    return postRecord<StepOneResponseModel>(path, request.toJson());
}

}  // namespace

QCoro::Task<StepOneResponseModel> StepOneApi::stepOneSubmit(QString phone, QString pid) {
    return submit(QString::fromLatin1(kRegisterPath), std::move(phone), std::move(pid));
}

QCoro::Task<StepOneResponseModel> StepOneApi::stepOneSubmitChangePhoneNumber(QString phone,
                                                                             QString pid) {
    return submit(QString::fromLatin1(kUpdatePhonePath), std::move(phone), std::move(pid));
}

QCoro::Task<StepOneConfirmOTPResponseModel> StepOneApi::stepOneConfirmOtp(
    QString phone, QString pid, QString sessionToConfirmed, QString otp) {
    const StepOneConfirmOTPRequestModel request{
        phone, pid, ApiHelper::clientId(), sessionToConfirmed, otp, EKycConfig::partnerKey()};
    return postRecord<StepOneConfirmOTPResponseModel>(QString::fromLatin1(kConfirmOtpPath),
                                                      request.toJson());
}

}  // namespace ekyc
