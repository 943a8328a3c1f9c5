#pragma once

#include <QString>

namespace ekyc {

// Body of the public OTP confirmation.
struct StepOneConfirmOTPRequestModel {
    QString phone;
    QString pid;
    QString channel;
    QString sessionToConfirmed;
    QString otp;
    QString partnerCode;

    // Compact JSON text, keys in the order above, Vietnamese letters unescaped.
    QString toJson() const;
};

}  // namespace ekyc
