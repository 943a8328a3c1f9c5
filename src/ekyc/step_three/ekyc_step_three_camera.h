#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRectF>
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
// page is removed. A camera keeps running while later pages lie on top of its page.
class EKycStepThreeCamera : public QObject {
    Q_OBJECT
public:
    // How the preview of a phone's sideways frame is scaled: to cover the page, or by the card
    // pages' own factor. An upright frame (a desktop camera) always covers the page, undistorted,
    // which is where the kit expects it when it cuts out the capture rectangle.
    enum class Zoom { Cover, CardPages };

    EKycStepThreeCamera(platform::Page* page, platform::ResolutionPreset preset, bool enableAudio,
                        Zoom zoom, platform::CameraController::FrameCallback onFrame);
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

    // Shows the preview behind the page's layers, or hides it while no camera is ready.
    void placePreview();

    // Where the preview of a frame of `frameSize` (as the camera reports it) stands on a page of
    // `pageSize`: the frame turned upright by the sensor orientation, fitted to the page's width
    // (or height, when it is taller than the page), scaled about the page's centre.
    static QRectF previewGeometry(QSize pageSize, QSize frameSize, int sensorOrientation,
                                  Zoom zoom);

private:
    QCoro::Task<> onNewCameraSelected(platform::CameraDescription camera);
    bool isPageMounted() const;

    QPointer<platform::Page> page_;
    platform::ResolutionPreset preset_;
    bool enableAudio_;
    Zoom zoom_;
    platform::CameraController::FrameCallback onFrame_;

    platform::CameraList cameras_;
    std::shared_ptr<platform::CameraController> controller_;
    bool isCameraInitialized_ = false;
    bool useFirstCamera_ = true;
    QPointer<QWidget> preview_;
    platform::CameraController* previewOf_ = nullptr;
};

}  // namespace ekyc
