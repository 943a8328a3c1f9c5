#include "ekyc/step_three/ekyc_step_three_capture_button.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycStepThreeCaptureButton::EKycStepThreeCaptureButton(QWidget* parent)
    : QAbstractButton(parent), spin_(new QVariantAnimation(this)) {
    setFixedSize(80, 80);
    setCursor(Qt::PointingHandCursor);
    spin_->setStartValue(0);
    spin_->setEndValue(360);
    spin_->setDuration(1000);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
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
