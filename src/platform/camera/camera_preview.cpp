/*
 * Paints the last image passed to showImage, stretched over the widget, or black before any image
 * has come.
 */
#include "platform/camera/camera_preview.h"

#include <QPainter>

namespace platform {

CameraPreview::CameraPreview(QWidget* parent) : QWidget(parent) {
    // paintEvent always covers the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraPreview::showImage(const QImage& image) {
    image_ = image;
    update();
}

void CameraPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(rect(), image_);
}

}  // namespace platform
