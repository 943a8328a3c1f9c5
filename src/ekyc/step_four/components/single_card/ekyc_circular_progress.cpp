/*
 * Draws a fixed 36-point spinner: a full white ring and, over it, a three-quarter arc whose start
 * angle is read from the spin animation at every paint, so the arc turns as the animation
 * advances.
 */
#include "ekyc/step_four/components/single_card/ekyc_circular_progress.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ekyc/components/ekyc_spinner.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

namespace {
constexpr int kSize = 36;
constexpr int kStroke = 2;
}  // namespace

EKycCircularProgress::EKycCircularProgress(QWidget* parent)
    : QWidget(parent), spin_(EKycSpinner::animation(this)) {
    setFixedSize(kSize, kSize);
    spin_->start();
}

QSize EKycCircularProgress::sizeHint() const {
    return {kSize, kSize};
}

void EKycCircularProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by the stroke on each side, so the 36-point widget holds a ring from 2 to 34 and the
    // pen stays inside it.
    const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    painter.setPen(QPen(EKycColors::white(), kStroke));
    painter.drawEllipse(ring);
    QPen arc(EKycColors::spinnerArc(), kStroke);
    arc.setCapStyle(Qt::SquareCap);
    painter.setPen(arc);
    // Qt angles are sixteenths of a degree and positive runs anticlockwise, so the negation turns
    // the arc clockwise; a value of 90 gives -1440.
    const int start = qRound(-spin_->currentValue().toDouble() * 16);
    painter.drawArc(ring, start, 270 * 16);
}

}  // namespace ekyc
