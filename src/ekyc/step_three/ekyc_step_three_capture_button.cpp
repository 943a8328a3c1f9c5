#include "ekyc/step_three/ekyc_step_three_capture_button.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ekyc/components/ekyc_spinner.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycStepThreeCaptureButton::EKycStepThreeCaptureButton(QWidget* parent)
    : QAbstractButton(parent), spin_(EKycSpinner::animation(this)) {
    setFixedSize(80, 80);
    setCursor(Qt::PointingHandCursor);
}

void EKycStepThreeCaptureButton::setLoading(bool loading) {
    if (loading == loading_) {
        return;
    }
    loading_ = loading;
    if (loading_) {
        spin_->start();
    } else {
        spin_->stop();
    }
    update();
}

void EKycStepThreeCaptureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!loading_) {
        painter.drawPixmap(rect(),
                           EKycAssets::pixmap(QStringLiteral("./assets/images/ic_capture.png")));
        return;
    }
    painter.fillRect(rect(), EKycColors::white());
    painter.setPen(QPen(EKycColors::spinnerArc(), 2));
    const int start = spin_->currentValue().toInt() * 16;
    painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), -start, 270 * 16);
}

}  // namespace ekyc
