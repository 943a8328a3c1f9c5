#pragma once

#include <QString>

namespace ekyc {

// Body of the special-account search: range "3-6", "7-9", "10-12" or "13-15"; suffix as typed.
struct SearchSpecialAccountRequestModel {
    QString range;
    QString suffix;
    bool isPhone = false;

    // Compact JSON text, keys in the order above, Vietnamese letters unescaped.
    QString toJson() const;
};

}  // namespace ekyc
