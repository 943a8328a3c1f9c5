#pragma once

#include <QString>

namespace ekyc {

// One length button: its position in the row, its label and the account length as digits.
struct EKycStepTwoSelectButtonModel {
    int index = 0;
    QString title;
    QString value;
};

}  // namespace ekyc
