/*
 * Paints the liveness record button from its stored state: a white disc with an arc while
 * uploading, and otherwise a picture chosen by state. setState stores the value, turns the base
 * class's loading on only for kUploading, and schedules a repaint.
 */
#include "ekyc/step_three/ekyc_step_three_liveness_record_button.h"

#include <QPainter>

#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

namespace {

using Notifier = EKycStepThreeLivenessNotifier;

const QString kReady = QStringLiteral("./assets/images/ic_capture.png");
const QString kDisabled = QStringLiteral("./assets/images/ic_capture_disabled.png");

}  // namespace

EKycStepThreeLivenessRecordButton::EKycStepThreeLivenessRecordButton(QWidget* parent)
    : EKycSpinnerButton(parent) {
    setObjectName(QStringLiteral("recordButton"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
}

void EKycStepThreeLivenessRecordButton::setState(int state) {
    state_ = state;
    setLoading(state_ == Notifier::kUploading);
    update();
}

void EKycStepThreeLivenessRecordButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state_ == Notifier::kUploading) {
        paintSpinner(painter);
        return;
    }
    // Only kReady shows the capture picture; kNotReady, kRecording, kAccepted and any other value
    // all show the disabled one.
    const QString picture = state_ == Notifier::kReady ? kReady : kDisabled;
    painter.drawPixmap(rect(), EKycAssets::pixmap(picture));
}

void EKycStepThreeLivenessRecordButton::paintSpinner(QPainter& painter) {
    // Insetting by one pixel keeps the outline drawn by the 2-pixel pen inside the 80 x 80 widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(EKycColors::white(), 2));
    painter.setBrush(EKycColors::white());
    painter.drawEllipse(box);
    paintArc(painter, box, 100);
}

}  // namespace ekyc
