#pragma once

#include <QString>

namespace ekyc {

// One option of a drop-down: its position in the list, the text shown and the code the page
// maps the choice to.
struct EKycDropDownButtonModel {
    int id = 0;
    QString title;
    QString value;
};

}  // namespace ekyc
