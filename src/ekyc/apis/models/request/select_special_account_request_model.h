#pragma once

#include <QString>

namespace ekyc {

// Body of the selection of an account number.
struct SelectSpecialAccountRequestModel {
    QString accountNumber;

    // Compact JSON text, keys in the order above, Vietnamese letters unescaped.
    QString toJson() const;
};

}  // namespace ekyc
