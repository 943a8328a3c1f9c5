#pragma once

#include <QString>
#include <optional>

namespace ekyc {

// Money amounts as the pages show them: "#,##0" in the en_US locale, the group separators
// then replaced by blanks (1500000 reads "1 500 000").
class EKycMoneyFormat {
public:
    static QString oCcy(double amount);
    // An amount the service sent as text; no value when the text is not a decimal number.
    static std::optional<QString> oCcy(const QString& amount);
};

}  // namespace ekyc
