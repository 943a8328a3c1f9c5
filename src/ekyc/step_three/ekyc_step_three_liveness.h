#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>
#include <optional>

#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "platform/camera/camera_controller.h"
#include "platform/camera/camera_description.h"
#include "platform/timers/timer.h"
#include "platform/ui/page.h"

class QLabel;
class QPushButton;

namespace kit {
class FaceValidation;
}

namespace ekyc {

class EKycStepThreeLivenessGuide;
class EKycStepThreeLivenessRecordButton;

// The last page of step three: the second camera's preview under a face frame, hints from the
// kit's face analysis, and a recording of about eight seconds that is uploaded and, once the
// service accepts it, leads on to page 4.1.
class EKycStepThreeLiveness : public platform::Page {
    Q_OBJECT
public:
    static constexpr int kRecordSeconds = 7;

    EKycStepThreeLiveness();
    ~EKycStepThreeLiveness() override;

    platform::CameraController* controller() const { return controller_.get(); }
    bool isCameraInitialized() const { return isCameraInitialized_; }
    kit::FaceValidation* faceValidation() const { return faceValidation_.get(); }
    EKycStepThreeLivenessGuide* guide() const { return guide_.get(); }
    int recordCountdown() const { return recordCountdown_; }
    bool isRecordTimerRunning() const { return timer_ && timer_->isActive(); }

    EKycStepThreeLivenessRecordButton* recordButton() const { return record_; }
    QPushButton* switchButton() const { return switch_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* countdownText() const { return countdown_; }
    QLabel* messageText() const { return message_; }

protected:
    void onInserted() override;
    void build() override;
    void onRemoved() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeWidgets();
    void placeWidgets();
    void placePreview();
    void initORVIKSDK();
    std::optional<platform::CameraDescription> cameraAt(int index) const;
    void openCamera(int index);
    QCoro::Task<> onNewCameraSelected(platform::CameraDescription camera);
    void onSwitchCamera();
    QCoro::Task<> startVideoRecording();
    void startTimer();
    void onTick();
    QCoro::Task<> finishRecording();

    std::shared_ptr<platform::CameraController> controller_;
    bool isCameraInitialized_ = false;
    bool useFirstCamera_ = true;
    platform::CameraList cameras_;
    QPointer<EKycStepThreeLivenessNotifier> holder_;
    std::unique_ptr<kit::FaceValidation> faceValidation_;
    std::unique_ptr<EKycStepThreeLivenessGuide> guide_;
    bool isSdkInitialized_ = false;
    bool isStartingRecording_ = false;
    std::unique_ptr<platform::Timer> timer_;
    int recordCountdown_ = kRecordSeconds;

    QPointer<QWidget> preview_;
    platform::CameraController* previewOf_ = nullptr;
    QLabel* faceFrame_ = nullptr;
    QWidget* bottom_ = nullptr;
    QLabel* countdown_ = nullptr;
    EKycStepThreeLivenessRecordButton* record_ = nullptr;
    QPushButton* switch_ = nullptr;
    QWidget* top_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace ekyc
