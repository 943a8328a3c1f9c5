#pragma once

#include <functional>

#include "platform/image/rgb_image.h"
#include "platform/ui/page.h"

class QVBoxLayout;

namespace ekyc {

class EKycButtonAction;
class EKycButtonActionNoBg;
class EKycStepThreePicture;

// What both card reviews show: a title, the accepted picture, the service's reading in a grey
// box, a note and the buttons "Chụp lại" (back to the camera for another picture) and
// "Tiếp tục".
class EKycStepThreeCameraReview : public platform::Page {
    Q_OBJECT
public:
    EKycButtonActionNoBg* retakeButton() const { return retake_; }
    EKycButtonAction* continueButton() const { return continue_; }
    const platform::RgbImage& image() const { return image_; }

protected:
    EKycStepThreeCameraReview(platform::RgbImage image, QString title);

    void onInserted() override;
    void resizeEvent(QResizeEvent* event) override;
    // The rows of the information box, added to its column.
    virtual void addRows(QVBoxLayout* box) = 0;
    // Clears the side's picture in the state holder.
    virtual void clearPicture() = 0;
    virtual platform::Page* nextPage() = 0;

    static QWidget* divider();

private:
    QWidget* makeInformationBox();
    QWidget* makeButtons();
    void fitPicture();

    platform::RgbImage image_;
    QString title_;
    EKycStepThreePicture* picture_ = nullptr;
    QWidget* content_ = nullptr;
    EKycButtonActionNoBg* retake_ = nullptr;
    EKycButtonAction* continue_ = nullptr;
};

}  // namespace ekyc
