#pragma once

#include <memory>
#include <optional>

#include "analysis_kit/card_validation.h"
#include "ekyc/step_three/ekyc_step_three_camera.h"
#include "platform/camera/camera_controller.h"
#include "platform/ui/page.h"

class QLabel;
class QPushButton;

namespace ekyc {

class EKycStepThreeCaptureButton;
class EKycStepThreePicture;
class OnCardValidationCallback;

// What both card camera pages do: the first camera's preview behind a white screen with a
// card-shaped window, and a capture button that hands the latest frame to the kit's card entry.
// The camera opens when the page is inserted, keeps running under later pages other than camera
// pages and is released when the page is removed.
class EKycStepThreeCardCamera : public platform::Page {
    Q_OBJECT
public:
    ~EKycStepThreeCardCamera() override;

    kit::ValidationStep side() const { return side_; }
    platform::CameraController* controller() const { return camera_->controller(); }
    bool isCameraInitialized() const { return camera_->isCameraInitialized(); }
    bool useFirstCamera() const { return camera_->useFirstCamera(); }
    // The kit's configuration, made at the first build; its camera is the one whose frame the
    // kit judged last.
    const kit::SdkConfig* sdkConfig() const {
        return cardValidation_ ? &cardValidation_->sdkConfig() : nullptr;
    }
    kit::CardValidation* cardValidation() const { return cardValidation_.get(); }

    EKycStepThreeCaptureButton* captureButton() const { return capture_; }
    QPushButton* switchButton() const { return switch_; }
    EKycStepThreePicture* captureWindow() const { return window_; }
    QLabel* errorText() const { return errorText_; }
    QWidget* preview() const { return camera_->preview(); }

    // Judges the latest preview frame, or says why the page cannot.
    void takePicture();

    bool canLeave() const override;

protected:
    EKycStepThreeCardCamera(kit::ValidationStep side, QString title, QString instruction);

    void onInserted() override;
    void build() override;
    void onRemoved() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isFront() const { return side_ == kit::ValidationStep::CARDFRONT; }
    void makeWidgets();
    QWidget* makeHeader();
    QWidget* makeWindowRow();
    QWidget* makeBottom();
    void initORVIKSDK();
    void noteKitFailure();

    kit::ValidationStep side_;
    QString title_;
    QString instruction_;

    EKycStepThreeCamera* camera_ = nullptr;
    std::unique_ptr<OnCardValidationCallback> callback_;
    std::unique_ptr<kit::CardValidation> cardValidation_;
    std::optional<platform::CameraImage> orVIKCameraImage_;
    platform::CameraDescription frameCamera_;
    bool isSdkInitialized_ = false;

    QWidget* overlay_ = nullptr;
    EKycStepThreePicture* window_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* errorGap_ = nullptr;
    EKycStepThreeCaptureButton* capture_ = nullptr;
    QPushButton* switch_ = nullptr;
    QWidget* switchBox_ = nullptr;
    QWidget* leftBox_ = nullptr;
};

}  // namespace ekyc
