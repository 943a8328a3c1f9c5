#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action.h"

#include <QPainter>

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {
constexpr int kPadding = 12;
constexpr int kRadius = 8;
}  // namespace

EKycStepTwoSelectButtonAction::EKycStepTwoSelectButtonAction(
    EKycStepTwoSelectButtonModel model,
    std::function<void(const EKycStepTwoSelectButtonModel&)> onTap, QWidget* parent)
    : QAbstractButton(parent), model_(std::move(model)) {
    setText(model_.title);
    setFont(EKycFonts::font(EKycFonts::kMedium, 12, 500));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap) {
            onTap(model_);
        }
    });
}

QSize EKycStepTwoSelectButtonAction::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kPadding,
                 fontMetrics().height() + 2 * kPadding);
}

void EKycStepTwoSelectButtonAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EKycColors::buttonGrey());
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace ekyc
