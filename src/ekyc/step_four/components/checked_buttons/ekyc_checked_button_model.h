#pragma once

#include <QString>

namespace ekyc {

// One option of a row of option buttons: its position in the row, the text shown and the code
// handed back to the page.
struct EKycCheckedButtonModel {
    int index = 0;
    QString name;
    QString tag;
};

}  // namespace ekyc
