#pragma once

#include "ekyc/components/ekyc_icon_row.h"

namespace ekyc {

// A radio picture and its label; a tap anywhere on the row calls back. The page decides what is
// selected.
class EKycRadio : public EKycIconRow {
    Q_OBJECT
public:
    EKycRadio(bool selected, const QString& label, std::function<void()> onTap,
              QWidget* parent = nullptr);

    bool isSelected() const { return isOn(); }
    void setSelected(bool selected) { setOn(selected); }
    using EKycIconRow::setLabel;
};

}  // namespace ekyc
