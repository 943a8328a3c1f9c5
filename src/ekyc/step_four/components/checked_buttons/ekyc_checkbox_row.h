#pragma once

#include "ekyc/components/ekyc_icon_row.h"

namespace ekyc {

// A 12-point checkbox picture and its label; a tap anywhere on the row calls back. The page
// decides whether it is ticked.
class EKycCheckboxRow : public EKycIconRow {
    Q_OBJECT
public:
    EKycCheckboxRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

    bool isChecked() const { return isOn(); }
    void setChecked(bool checked) { setOn(checked); }
};

}  // namespace ekyc
