#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

#include "platform/camera/camera_controller.h"
#include "platform/camera/camera_description.h"

namespace platform {
class Page;
}

namespace ekyc {

// The camera of a step-three page: opens a camera of the phone's list, switches between the
// first two, shows the preview behind the page's other layers and releases the camera when the
// page is removed. A camera keeps running while later pages lie on top of its page, unless one
// of them is a camera page too: many devices serve one client at a time, so the page beneath
// lets go of its camera and takes it again once no camera page lies above it.
class EKycStepThreeCamera : public QObject {
    Q_OBJECT
public:
    // Every preview frame, with the camera that took it: its sensor orientation turns the frame.
    using FrameCallback = std::function<void(const platform::CameraImage& frame,
                                             const platform::CameraDescription& camera)>;

    EKycStepThreeCamera(platform::Page* page, platform::ResolutionPreset preset, bool enableAudio,
                        FrameCallback onFrame);
    ~EKycStepThreeCamera() override;

    void setCameras(const platform::CameraList& cameras) { cameras_ = cameras; }
    std::optional<platform::CameraDescription> cameraAt(int index) const;

    platform::CameraController* controller() const { return controller_.get(); }
    // A copy that keeps the controller alive while a task uses it.
    std::shared_ptr<platform::CameraController> sharedController() const { return controller_; }
    bool isCameraInitialized() const { return isCameraInitialized_; }
    bool useFirstCamera() const { return useFirstCamera_; }
    QWidget* preview() const { return preview_; }

    // Opens the camera at `index` of the list in place of the open one, without waiting.
    void open(int index);
    // Opens the other of the first two cameras; the preview hides until it has opened.
    void switchCamera();
    void release();

    // Why the page cannot capture, in the customer's words; empty while it can.
    QString failureMessage() const;
    // The kit's model did not load: nothing can be judged on this page.
    void setKitFailed();

    // Shows the preview behind the page's layers, or hides it while no camera is ready.
    void placePreview();

    // Where the preview of a frame of `frameSize` (as the camera reports it) stands on a page of
    // `pageSize`: the frame turned upright by the sensor orientation covers the page, centred,
    // the overflow cut equally on both sides. The kit cuts the capture rectangle out of a frame
    // laid out this way.
    static QRectF previewGeometry(QSize pageSize, QSize frameSize, int sensorOrientation);

private:
    QCoro::Task<> onNewCameraSelected(platform::CameraDescription camera);
    bool isPageMounted() const;
    void markNeedsBuild();
    void watchNavigator();
    void onStackChanged();
    bool isCoveredByCameraPage() const;
    // Lets go of the device while another camera page lies above, or takes it back.
    void suspend();
    void resume();
    void suspendCamerasBeneath();

    QPointer<platform::Page> page_;
    platform::ResolutionPreset preset_;
    bool enableAudio_;
    FrameCallback onFrame_;

    platform::CameraList cameras_;
    std::shared_ptr<platform::CameraController> controller_;
    bool isCameraInitialized_ = false;
    bool useFirstCamera_ = true;
    int cameraIndex_ = 0;
    // Counts openings and suspensions: an opening that a later one overtook gives up.
    int generation_ = 0;
    bool suspended_ = false;
    bool cameraFailed_ = false;
    bool kitFailed_ = false;
    QPointer<QWidget> preview_;
    platform::CameraController* previewOf_ = nullptr;
};

}  // namespace ekyc
