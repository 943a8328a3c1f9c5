#pragma once

#include <QAbstractButton>
#include <functional>

#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_model.h"

namespace ekyc {

// The chosen length button: filled grey, white title.
class EKycStepTwoSelectButtonAction : public QAbstractButton {
    Q_OBJECT
public:
    EKycStepTwoSelectButtonAction(EKycStepTwoSelectButtonModel model,
                                  std::function<void(const EKycStepTwoSelectButtonModel&)> onTap,
                                  QWidget* parent = nullptr);

    const EKycStepTwoSelectButtonModel& model() const { return model_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EKycStepTwoSelectButtonModel model_;
};

}  // namespace ekyc
