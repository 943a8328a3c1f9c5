/*
 * Makes an EKycIconRow into a checkbox. It uses 12-point checked and unchecked pictures with 8
 * points of spacing, starts unticked, and passes the tap callback through unchanged.
 */
#include "ekyc/step_four/components/checked_buttons/ekyc_checkbox_row.h"

namespace ekyc {

EKycCheckboxRow::EKycCheckboxRow(const QString& label, std::function<void()> onTap, QWidget* parent)
    : EKycIconRow({.picture = 12,
                   .spacing = 8,
                   .onIcon = QStringLiteral("assets/images/ic_checkbox_checked.png"),
                   .offIcon = QStringLiteral("assets/images/ic_checkbox_unchecked.png")},
                  false, label, std::move(onTap), parent) {}

}  // namespace ekyc
