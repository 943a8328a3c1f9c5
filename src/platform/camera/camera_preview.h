#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// Shows the latest preview picture of a camera, stretched over the widget.
class CameraPreview : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(QWidget* parent = nullptr);

    void showImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace platform
