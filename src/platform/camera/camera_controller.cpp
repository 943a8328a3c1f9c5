/*
 * Shared base of the camera backends. create() picks a backend: a test factory if one is set, Qt
 * Multimedia for a listed device, otherwise the synthetic one. The base keeps the reported
 * CameraValue, the frame callback and the disposed flag. Backends push frames through deliverFrame
 * and previews through deliverPreview, and every state change goes through setValue, which
 * announces it.
 */
#include "platform/camera/camera_controller.h"

#include <QMediaDevices>

#include "platform/camera/camera_exception.h"
#include "platform/camera/camera_preview.h"
#include "platform/camera/qt_camera_controller.h"
#include "platform/camera/synthetic_camera_controller.h"

namespace platform {

namespace {

CameraController::Factory& factory() {
    static CameraController::Factory f;
    return f;
}

// Compares the description's name with the device id text, which is the same text
// CameraRegistry::systemCameras uses as the name.
bool isSystemCamera(const CameraDescription& camera) {
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (QString::fromUtf8(device.id()) == camera.name) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<CameraController> CameraController::create(const CameraDescription& camera,
                                                           ResolutionPreset preset,
                                                           bool enableAudio) {
    // A set factory takes every call, even for a camera the machine lists.
    if (factory()) {
        return factory()(camera, preset, enableAudio);
    }
    if (isSystemCamera(camera)) {
        return std::make_shared<QtCameraController>(camera, preset, enableAudio);
    }
    return std::make_shared<SyntheticCameraController>(camera, preset, enableAudio);
}

void CameraController::setFactory(Factory f) {
    factory() = std::move(f);
}

CameraController::CameraController(CameraDescription description, ResolutionPreset preset,
                                   bool enableAudio)
    : description_(std::move(description)), preset_(preset), enableAudio_(enableAudio) {}

// Only the callback and the flag change here; backends check wantsFrames() on each frame, so
// frames start flowing with the next one.
void CameraController::startImageStream(FrameCallback onFrame) {
    onFrame_ = std::move(onFrame);
    CameraValue next = value_;
    next.isStreamingImages = true;
    setValue(next);
}

void CameraController::stopImageStream() {
    onFrame_ = nullptr;
    CameraValue next = value_;
    next.isStreamingImages = false;
    setValue(next);
}

QWidget* CameraController::buildPreview(QWidget* parent) {
    auto* preview = new CameraPreview(parent);
    connect(this, &CameraController::previewImageChanged, preview, &CameraPreview::showImage);
    return preview;
}

// The flag is set before release is awaited, so a second dispose during the first one's release
// returns at once. Afterwards the value goes back to defaults, which emits valueChanged only if
// something had been set.
QCoro::Task<> CameraController::dispose() {
    if (disposed_) {
        co_return;
    }
    disposed_ = true;
    onFrame_ = nullptr;
    co_await release();
    setValue(CameraValue{});
}

void CameraController::setValue(const CameraValue& value) {
    // Equal values are dropped, so listeners get valueChanged only for real changes.
    if (value == value_) {
        return;
    }
    value_ = value;
    emit valueChanged();
}

void CameraController::deliverFrame(const CameraImage& frame) {
    if (onFrame_) {
        // A copy: the callback may stop the stream while it runs.
        FrameCallback onFrame = onFrame_;
        onFrame(frame);
    }
}

void CameraController::deliverPreview(const QImage& image) {
    emit previewImageChanged(image);
}

// True only while something is connected to previewImageChanged, such as a widget from
// buildPreview. Backends use it to skip making images nobody shows.
bool CameraController::wantsPreview() const {
    return isSignalConnected(QMetaMethod::fromSignal(&CameraController::previewImageChanged));
}

void CameraController::requireInitialized(const char* operation) const {
    // Both are checked because, while dispose is still awaiting release, value may still say the
    // camera is initialized.
    if (disposed_ || !value_.isInitialized) {
        throw CameraException(QStringLiteral("Uninitialized CameraController"),
                              QStringLiteral("%1() was called on an uninitialized camera.")
                                  .arg(QLatin1String(operation)));
    }
}

}  // namespace platform
