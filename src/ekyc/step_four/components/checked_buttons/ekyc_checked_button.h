#pragma once

#include <QWidget>
#include <functional>

#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button_model.h"

class QLabel;

namespace ekyc {

class EKycTextLine;

// One option button: a rounded box with a tick picture and the option's name, green on white
// when selected. A tap calls back with the model.
class EKycCheckedButton : public QWidget {
    Q_OBJECT
public:
    EKycCheckedButton(bool isLast, bool isSelected, EKycCheckedButtonModel model,
                      std::function<void(const EKycCheckedButtonModel&)> onTap,
                      QWidget* parent = nullptr);

    const EKycCheckedButtonModel& model() const { return model_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect boxRect() const;

    bool isLast_;
    bool selected_ = false;
    EKycCheckedButtonModel model_;
    std::function<void(const EKycCheckedButtonModel&)> onTap_;
    QLabel* tick_;
    EKycTextLine* name_;
};

}  // namespace ekyc
