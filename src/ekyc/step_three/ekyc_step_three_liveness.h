/*
 * Declares the liveness page. It keeps the camera wrapper, the face kit, the head-turn guide and
 * the countdown timer, and shares its state with the notifier held in holder_. Accessors expose
 * the controller, the kit, the guide, the countdown and the page's widgets.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

#include "ekyc/step_three/ekyc_step_three_camera.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "platform/camera/camera_controller.h"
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
    // The countdown's start. Recording lasts one tick longer: 7 down to 0, then a stop on the
    // eighth tick.
    static constexpr int kRecordSeconds = 7;

    EKycStepThreeLiveness();
    ~EKycStepThreeLiveness() override;

    platform::CameraController* controller() const { return camera_->controller(); }
    bool isCameraInitialized() const { return camera_->isCameraInitialized(); }
    kit::FaceValidation* faceValidation() const { return faceValidation_.get(); }
    EKycStepThreeLivenessGuide* guide() const { return guide_.get(); }
    int recordCountdown() const { return recordCountdown_; }
    bool isRecordTimerRunning() const { return timer_ && timer_->isActive(); }

    EKycStepThreeLivenessRecordButton* recordButton() const { return record_; }
    QPushButton* switchButton() const { return switch_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* countdownText() const { return countdown_; }
    QLabel* messageText() const { return message_; }
    QWidget* preview() const { return camera_->preview(); }

    bool canLeave() const override;

protected:
    void onInserted() override;
    void build() override;
    void onRemoved() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onStackChanged();
    void startAfresh();
    void makeWidgets();
    void placeWidgets();
    void initORVIKSDK();
    QCoro::Task<> startVideoRecording();
    void startTimer();
    void onTick();
    QCoro::Task<> finishRecording();

    EKycStepThreeCamera* camera_ = nullptr;
    // Becomes null if the notifier is destroyed; canLeave, onRemoved and the guide's users check
    // it.
    QPointer<EKycStepThreeLivenessNotifier> holder_;
    std::unique_ptr<kit::FaceValidation> faceValidation_;
    std::unique_ptr<EKycStepThreeLivenessGuide> guide_;
    bool isSdkInitialized_ = false;
    // True while the camera prepares and starts recording, so a second press is ignored.
    bool isStartingRecording_ = false;
    // True while another page is above this one; coming back to the top calls startAfresh.
    bool isCovered_ = false;
    // Made at each recording start and cancelled on the final tick or on removal.
    std::unique_ptr<platform::Timer> timer_;
    int recordCountdown_ = kRecordSeconds;

    // Child widgets owned by the page through Qt parenting.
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
