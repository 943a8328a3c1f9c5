/*
 * Paints the small row button: a rounded grey pill, dimmed when disabled, carrying either its
 * centred title or, while loading, a spinner arc in its middle. Press handling and the title come
 * from EKycPressable::setUp, and the loading state and arc drawing from EKycSpinnerButton.
 */
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"

#include <QPainter>

#include "ekyc/components/ekyc_pressable.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {
constexpr int kRadius = 12;
constexpr int kPaddingX = 2;
constexpr int kPaddingY = 8;
constexpr int kSpinner = 14;
// Alpha given to the fill while the button is disabled.
constexpr int kDimmedAlpha = 0x4C;
constexpr int kWidth = 64;
}  // namespace

EKycAccountListButton::EKycAccountListButton(const QString& title, bool enabled, bool busy,
                                             std::function<void()> onPressed, QWidget* parent)
    : EKycSpinnerButton(parent) {
    EKycPressable::setUp(this, title, std::move(onPressed));
    setFont(EKycFonts::font(EKycFonts::kMedium, 12, 500));
    setEnabled(enabled);
    setBusy(busy);
}

QSize EKycAccountListButton::sizeHint() const {
    // The height leaves room for either the title or the spinner. Example: with a font 16 pixels
    // high, max(16, 14) + 2 × 8 = 32.
    const int content = qMax(fontMetrics().height(), kSpinner);
    // Width is never below kWidth: a title 30 pixels wide gives 30 + 4 = 34, so 64 is used.
    const int width = qMax(kWidth, fontMetrics().horizontalAdvance(text()) + 2 * kPaddingX);
    return QSize(width, content + 2 * kPaddingY);
}

void EKycAccountListButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = EKycColors::buttonGrey();
    if (!isEnabled()) {
        fill.setAlpha(kDimmedAlpha);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    if (isLoading()) {
        paintSpinner(painter);
        return;
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY), Qt::AlignCenter,
                     text());
}

void EKycAccountListButton::paintSpinner(QPainter& painter) {
    QRectF box(0, 0, kSpinner, kSpinner);
    box.moveCenter(QRectF(rect()).center());
    paintArc(painter, box, 270);
}

}  // namespace ekyc
