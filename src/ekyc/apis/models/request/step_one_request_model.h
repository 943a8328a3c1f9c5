#pragma once

#include <QString>

namespace ekyc {

// Body of the registration and of the change of phone number.
struct StepOneRequestModel {
    QString phone;
    QString pid;
    QString channel;
    QString partnerCode;

    // Compact JSON text, keys in the order above, Vietnamese letters unescaped.
    QString toJson() const;
};

}  // namespace ekyc
