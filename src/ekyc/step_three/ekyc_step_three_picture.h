#pragma once

#include <QImage>
#include <QWidget>

namespace platform {
class RgbImage;
}

namespace ekyc {

// A captured card picture drawn from its JPEG bytes, either stretched over the widget or fitted
// inside it, with rounded corners when asked.
class EKycStepThreePicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Fill, Contain };

    explicit EKycStepThreePicture(Fit fit, int cornerRadius = 0, QWidget* parent = nullptr);

    // The picture is encoded as JPEG and shown from those bytes, as it is uploaded.
    void setPicture(const platform::RgbImage& picture);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fit fit_;
    int cornerRadius_;
    QImage image_;
};

}  // namespace ekyc
