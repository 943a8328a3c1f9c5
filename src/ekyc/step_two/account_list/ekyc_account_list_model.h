#pragma once

#include <QString>

namespace ekyc {

// One number found by the special-account search, with its fees as the service wrote them.
struct EKycAccountListModel {
    int index = 0;
    QString accountNumber;
    QString fee;           // charged online
    QString feeOrigional;  // the list price, shown struck through
    int accountLength = 0;
};

}  // namespace ekyc
