/*
 * A button base that owns a spinner animation, starts or stops it through setLoading, and draws an
 * arc whose start turns with the animation's angle. Subclasses do their painting with isLoading,
 * spinAngle and paintArc.
 */
#include "ekyc/components/ekyc_spinner_button.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ekyc/components/ekyc_spinner.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycSpinnerButton::EKycSpinnerButton(QWidget* parent)
    : QAbstractButton(parent), spin_(EKycSpinner::animation(this)) {}

void EKycSpinnerButton::setLoading(bool loading) {
    // A repeated call with the same state returns early, so start() never restarts a running turn.
    if (loading == loading_) {
        return;
    }
    loading_ = loading;
    if (loading_) {
        spin_->start();
    } else {
        spin_->stop();
    }
    // Repaints right away, so stopping takes the spinner off without waiting for another animation
    // frame.
    update();
}

double EKycSpinnerButton::spinAngle() const {
    return spin_->currentValue().toDouble();
}

void EKycSpinnerButton::paintArc(QPainter& painter, const QRectF& box, int sweepDegrees) const {
    painter.setPen(QPen(EKycColors::spinnerArc(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at 90 minus the angle begins at twelve o'clock and moves clockwise as the angle grows, and
    // the negative span draws clockwise. For example, angle 90 gives start 0, at three o'clock.
    const int start = int(90 - spinAngle()) * 16;
    painter.drawArc(box, start, -sweepDegrees * 16);
}

}  // namespace ekyc
