#pragma once

#include <QString>

namespace ekyc {

// One package of the fee schedule: its name and length band, the fee band charged now, the list
// fee band and sample numbers (several lines at most).
struct FeeDetailModel {
    int index = 0;  // 1 to 4; odd rows are white
    QString packageName;
    QString packageNameDescription;
    QString fee;
    QString feeOrigional;
    QString example;
};

}  // namespace ekyc
