#pragma once

#include <QString>

namespace ekyc {

// Body of the private (signing) OTP confirmation.
struct StepFourOTPConfirmRequestModel {
    QString sessionToConfirmed;
    QString otp;

    // Compact JSON text, keys in the order above, Vietnamese letters unescaped.
    QString toJson() const;
};

}  // namespace ekyc
