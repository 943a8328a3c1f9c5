#pragma once

#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button.h"

namespace ekyc {

// The chosen length button: filled grey, white title.
class EKycStepTwoSelectButtonAction : public EKycStepTwoSelectButton {
    Q_OBJECT
public:
    EKycStepTwoSelectButtonAction(EKycStepTwoSelectButtonModel model,
                                  std::function<void(const EKycStepTwoSelectButtonModel&)> onTap,
                                  QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ekyc
