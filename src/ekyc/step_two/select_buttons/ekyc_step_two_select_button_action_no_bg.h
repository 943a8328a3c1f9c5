#pragma once

#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button.h"

namespace ekyc {

// A length button not chosen: white, outlined grey, grey title.
class EKycStepTwoSelectButtonActionNoBg : public EKycStepTwoSelectButton {
    Q_OBJECT
public:
    EKycStepTwoSelectButtonActionNoBg(
        EKycStepTwoSelectButtonModel model,
        std::function<void(const EKycStepTwoSelectButtonModel&)> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ekyc
