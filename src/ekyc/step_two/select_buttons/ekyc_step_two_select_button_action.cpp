/*
 * Paints the chosen length button as a grey rounded fill with no outline and a centred white
 * title; its size and tap come from the base class.
 */
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action.h"

#include <QPainter>

#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycStepTwoSelectButtonAction::EKycStepTwoSelectButtonAction(
    EKycStepTwoSelectButtonModel model,
    std::function<void(const EKycStepTwoSelectButtonModel&)> onTap, QWidget* parent)
    : EKycStepTwoSelectButton(std::move(model), std::move(onTap), parent) {}

void EKycStepTwoSelectButtonAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EKycColors::buttonGrey());
    // With no pen there is no outline to keep inside, so the full rect is filled without the
    // half-pixel inset of the outlined kind.
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace ekyc
