/*
 * Paints a length button that is not chosen: a kFill background with a 1-pixel grey outline and a
 * grey centred title. Size and tap come from the base class.
 */
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action_no_bg.h"

#include <QPainter>

#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

namespace {
const QColor kFill = QColor::fromRgba(0xCCFFFFFF);
}

EKycStepTwoSelectButtonActionNoBg::EKycStepTwoSelectButtonActionNoBg(
    EKycStepTwoSelectButtonModel model,
    std::function<void(const EKycStepTwoSelectButtonModel&)> onTap, QWidget* parent)
    : EKycStepTwoSelectButton(std::move(model), std::move(onTap), parent) {}

void EKycStepTwoSelectButtonActionNoBg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(EKycColors::buttonGrey(), 1));
    painter.setBrush(kFill);
    // The half-pixel inset puts the 1-pixel outline on whole pixels inside the rect, so none of it
    // is clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // The pen is set again after the outline so the title is drawn in grey.
    painter.setPen(EKycColors::buttonGrey());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace ekyc
