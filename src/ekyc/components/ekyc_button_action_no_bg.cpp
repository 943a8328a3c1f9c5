/*
 * Paints the outlined secondary button. EKycPressable wires the title and callback, sizeHint
 * matches the filled button's height, and paintEvent draws a 1-wide grey outline around the
 * kBackground fill with the title centred in grey.
 */
#include "ekyc/components/ekyc_button_action_no_bg.h"

#include <QPainter>

#include "ekyc/components/ekyc_pressable.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {
constexpr int kPadding = 12;
constexpr int kRadius = 8;
const QColor kBackground = QColor::fromRgba(0xCCFFFFFF);
}  // namespace

EKycButtonActionNoBg::EKycButtonActionNoBg(const QString& title, std::function<void()> onPressed,
                                           QWidget* parent)
    : QAbstractButton(parent) {
    EKycPressable::setUp(this, title, std::move(onPressed));
    setFont(EKycFonts::font(EKycFonts::kMedium, 16, 700));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EKycButtonActionNoBg::setTitle(const QString& title) {
    setText(title);
}

QSize EKycButtonActionNoBg::sizeHint() const {
    // As tall as the filled button, whose spinner is 22 high, so the two line up in a row.
    const int content = qMax(fontMetrics().height(), 22);
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kPadding, content + 2 * kPadding);
}

void EKycButtonActionNoBg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(EKycColors::buttonGrey(), 1));
    painter.setBrush(kBackground);
    // The half-pixel inset makes the 1-wide antialiased outline fall wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.setPen(EKycColors::buttonGrey());
    painter.setFont(font());
    // The text is laid out within the same 12 of padding that sizeHint adds, so a widget at its
    // hinted width fits the title on one line.
    painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignCenter,
                     text());
}

}  // namespace ekyc
