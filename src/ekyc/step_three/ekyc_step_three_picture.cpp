/*
 * Draws a stored QImage either stretched over the whole widget (Fill) or scaled to fit and centred
 * (Contain). It is clipped to a rounded rectangle when cornerRadius_ is positive. setPicture sends
 * the picture through JPEG at quality 100 before storing the decoded result.
 */
#include "ekyc/step_three/ekyc_step_three_picture.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/image/rgb_image.h"

namespace ekyc {

EKycStepThreePicture::EKycStepThreePicture(Fit fit, int cornerRadius, QWidget* parent)
    : QWidget(parent), fit_(fit), cornerRadius_(cornerRadius) {}

void EKycStepThreePicture::setPicture(const platform::RgbImage& picture) {
    setImage(QImage::fromData(picture.encodeJpeg(100), "JPEG"));
}

void EKycStepThreePicture::setImage(const QImage& image) {
    image_ = image;
    update();
}

void EKycStepThreePicture::paintEvent(QPaintEvent*) {
    // A null image draws nothing, and that includes one whose JPEG bytes failed to decode.
    if (image_.isNull()) {
        return;
    }
    QRectF target = rect();
    if (fit_ == Fit::Contain) {
        QSizeF size = image_.size();
        // Example: a 400 x 250 image in a 300 x 300 widget scales to 300 x 187.5 and is centred
        // 56.25 pixels from the top.
        size.scale(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(), size);
        target.moveCenter(QRectF(rect()).center());
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cornerRadius_ > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, cornerRadius_, cornerRadius_);
        painter.setClipPath(clip);
    }
    painter.drawImage(target, image_);
}

}  // namespace ekyc
