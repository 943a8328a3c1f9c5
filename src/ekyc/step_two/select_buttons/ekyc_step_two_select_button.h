#pragma once

#include <QAbstractButton>
#include <functional>

#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_model.h"

namespace ekyc {

// A length button: its title, its size and its tap are the same chosen or not; how it is drawn
// is left to the chosen and the not-chosen kind.
class EKycStepTwoSelectButton : public QAbstractButton {
    Q_OBJECT
public:
    const EKycStepTwoSelectButtonModel& model() const { return model_; }
    QSize sizeHint() const override;

protected:
    static constexpr int kRadius = 8;

    EKycStepTwoSelectButton(EKycStepTwoSelectButtonModel model,
                            std::function<void(const EKycStepTwoSelectButtonModel&)> onTap,
                            QWidget* parent);

private:
    EKycStepTwoSelectButtonModel model_;
};

}  // namespace ekyc
