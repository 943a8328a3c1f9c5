/*
 * Paints the capture button of the card pages. When idle it draws the capture icon; while loading
 * it draws a white square with a 270-degree arc that starts at the spinner's current angle.
 */
#include "ekyc/step_three/ekyc_step_three_capture_button.h"

#include <QPainter>

#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycStepThreeCaptureButton::EKycStepThreeCaptureButton(QWidget* parent)
    : EKycSpinnerButton(parent) {
    setFixedSize(80, 80);
    setCursor(Qt::PointingHandCursor);
}

void EKycStepThreeCaptureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isLoading()) {
        painter.drawPixmap(rect(),
                           EKycAssets::pixmap(QStringLiteral("./assets/images/ic_capture.png")));
        return;
    }
    painter.fillRect(rect(), EKycColors::white());
    painter.setPen(QPen(EKycColors::spinnerArc(), 2));
    // QPainter measures angles in sixteenths of a degree, and the start is negated so the arc
    // turns clockwise: an angle of 90 gives -1440.
    const int start = qRound(spinAngle()) * 16;
    // Inset by 1 px so the 2 px pen stays inside the 80 px square.
    painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), -start, 270 * 16);
}

}  // namespace ekyc
