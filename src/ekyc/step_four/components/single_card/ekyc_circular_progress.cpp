#include "ekyc/step_four/components/single_card/ekyc_circular_progress.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

namespace {
constexpr int kSize = 36;
constexpr int kStroke = 2;
}  // namespace

EKycCircularProgress::EKycCircularProgress(QWidget* parent)
    : QWidget(parent), spin_(new QVariantAnimation(this)) {
    setFixedSize(kSize, kSize);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(1000);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    spin_->start();
}

QSize EKycCircularProgress::sizeHint() const {
    return {kSize, kSize};
}

void EKycCircularProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    painter.setPen(QPen(EKycColors::white(), kStroke));
    painter.drawEllipse(ring);
    QPen arc(EKycColors::spinnerArc(), kStroke);
    arc.setCapStyle(Qt::SquareCap);
    painter.setPen(arc);
    const int start = qRound(-spin_->currentValue().toDouble() * 16);
    painter.drawArc(ring, start, 270 * 16);
}

}  // namespace ekyc
