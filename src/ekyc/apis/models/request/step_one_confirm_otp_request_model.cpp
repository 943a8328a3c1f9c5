/*
 * Writes the public OTP confirmation body. When LogMasker masks it, "phone" and "pid" show only
 * their last three digits, for example "0912345678" becomes "*******678". "channel" prints as a
 * Code, and "sessionToConfirmed", "otp" and "partnerCode" are hidden.
 */
#include "ekyc/apis/models/request/step_one_confirm_otp_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

QString StepOneConfirmOTPRequestModel::toJson() const {
    return wire::compactText({{"phone", phone},
                              {"pid", pid},
                              {"channel", channel},
                              {"sessionToConfirmed", sessionToConfirmed},
                              {"otp", otp},
                              {"partnerCode", partnerCode}});
}

}  // namespace ekyc
