/*
 * Paints the filled main button on top of the pressable and spinner behaviour it inherits. The
 * constructor wires the title and callback through EKycPressable, and paintEvent chooses between
 * the title and a spinner by the loading flag.
 */
#include "ekyc/components/ekyc_button_action.h"

#include <QPainter>

#include "ekyc/components/ekyc_pressable.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {
constexpr int kPadding = 12;
constexpr int kRadius = 8;
constexpr int kSpinner = 22;
constexpr int kDimmedAlpha = 0x4C;
}  // namespace

EKycButtonAction::EKycButtonAction(const QString& title, bool enabled, bool isLoading,
                                   std::function<void()> onPressed, QWidget* parent)
    : EKycSpinnerButton(parent) {
    EKycPressable::setUp(this, title, std::move(onPressed));
    setFont(EKycFonts::font(EKycFonts::kMedium, 16, 700));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setEnabled(enabled);
    setLoading(isLoading);
}

void EKycButtonAction::setTitle(const QString& title) {
    setText(title);
}

QSize EKycButtonAction::sizeHint() const {
    // The height leaves room for the spinner when the font is shorter: a font 19 high gives 22 + 2
    // x 12 = 46.
    const int content = qMax(fontMetrics().height(), kSpinner);
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kPadding, content + 2 * kPadding);
}

void EKycButtonAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = EKycColors::buttonGrey();
    // Only the fill fades when the button is disabled; the outline keeps the full grey.
    if (!isEnabled()) {
        fill.setAlpha(kDimmedAlpha);
    }
    painter.setPen(QPen(EKycColors::buttonGrey(), 0));
    painter.setBrush(fill);
    // The half-pixel inset keeps the antialiased outline inside the widget's rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    if (isLoading()) {
        paintSpinner(painter);
        return;
    }
    painter.setPen(Qt::white);
    painter.setFont(EKycFonts::font(EKycFonts::kMedium, 16, 700));
    painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::AlignCenter,
                     text());
}

void EKycButtonAction::paintSpinner(QPainter& painter) {
    // A 20-wide box drawn with a 2-wide pen spans 22, the kSpinner height that sizeHint reserves.
    QRectF box(0, 0, kSpinner - 2, kSpinner - 2);
    box.moveCenter(QRectF(rect()).center());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(box);
    paintArc(painter, box, 100);
}

}  // namespace ekyc
