#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button_model.h"

namespace ekyc {

class EKycCheckedButton;

// A row of option buttons, left to right. It keeps the selected index itself: a tap shows the
// new selection at once, then hands the tapped option to the page. -1 selects none.
class EKycCheckedButtons : public QWidget {
    Q_OBJECT
public:
    EKycCheckedButtons(QList<EKycCheckedButtonModel> buttons,
                       std::function<void(const EKycCheckedButtonModel&)> onChanged,
                       int selectedIndex, QWidget* parent = nullptr);

    int selectedIndex() const { return selectedIndex_; }
    // Starts the row again from what the page holds (a rebuild from the page's state).
    void setSelectedIndex(int selectedIndex);
    EKycCheckedButton* button(int index) const { return buttons_.value(index); }
    int count() const { return buttons_.size(); }

private:
    void onTap(const EKycCheckedButtonModel& model);

    int selectedIndex_;
    std::function<void(const EKycCheckedButtonModel&)> onChanged_;
    QList<EKycCheckedButton*> buttons_;
};

}  // namespace ekyc
