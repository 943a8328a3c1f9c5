/*
 * Writes the OTP confirmation body; neither key is in LogValueRule's table, so both values are
 * masked.
 */
#include "ekyc/apis/models/request/step_four_otp_confirm_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

QString StepFourOTPConfirmRequestModel::toJson() const {
    return wire::compactText({{"sessionToConfirmed", sessionToConfirmed}, {"otp", otp}});
}

}  // namespace ekyc
