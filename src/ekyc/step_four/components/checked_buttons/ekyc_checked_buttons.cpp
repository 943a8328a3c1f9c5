/*
 * Lays out option buttons in a row and keeps the selected index. A tap goes from a button to
 * onTap. onTap moves the selection using the model's index and then tells the page.
 */
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"

#include <QHBoxLayout>

#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"

namespace ekyc {

EKycCheckedButtons::EKycCheckedButtons(QList<EKycCheckedButtonModel> buttons,
                                       std::function<void(const EKycCheckedButtonModel&)> onChanged,
                                       int selectedIndex, QWidget* parent)
    : QWidget(parent), selectedIndex_(selectedIndex), onChanged_(std::move(onChanged)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Button i is selected when i equals selectedIndex, so -1 or an index out of range selects
    // none. Only the last button has no trailing gap.
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new EKycCheckedButton(
            i == buttons.size() - 1, i == selectedIndex_, buttons[i],
            [this](const EKycCheckedButtonModel& model) { onTap(model); }, this);
        buttons_ << button;
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed to the left.
    row->addStretch();
}

void EKycCheckedButtons::setSelectedIndex(int selectedIndex) {
    selectedIndex_ = selectedIndex;
    // Selection is compared with list positions. So each model's index must equal its position, or
    // the wrong button lights up.
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setSelected(i == selectedIndex_);
    }
}

void EKycCheckedButtons::onTap(const EKycCheckedButtonModel& model) {
    // The row shows the new choice before the page hears of it.
    setSelectedIndex(model.index);
    if (onChanged_) {
        onChanged_(model);
    }
}

}  // namespace ekyc
