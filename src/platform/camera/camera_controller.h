#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

#include "platform/camera/camera_description.h"
#include "platform/camera/camera_image.h"
#include "platform/camera/camera_value.h"
#include "platform/camera/resolution_preset.h"

namespace platform {

// One opened camera: preview, frame stream and video recording. Made by create(), which picks
// the backend; hold it in a shared pointer and keep a copy while one of its tasks runs.
// Failures of the camera are thrown as CameraException.
class CameraController : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::shared_ptr<CameraController>(
        const CameraDescription& camera, ResolutionPreset preset, bool enableAudio)>;
    using FrameCallback = std::function<void(const CameraImage& frame)>;

    // A camera the machine lists gets the Qt Multimedia backend; any other one (a listed
    // camera replaced by tests, or no camera at all) the synthetic backend.
    static std::shared_ptr<CameraController> create(const CameraDescription& camera,
                                                    ResolutionPreset preset,
                                                    bool enableAudio = true);
    // Tests put their own backends in; an empty factory restores the default choice.
    static void setFactory(Factory factory);

    const CameraDescription& description() const { return description_; }
    ResolutionPreset resolutionPreset() const { return preset_; }
    bool enableAudio() const { return enableAudio_; }
    const CameraValue& value() const { return value_; }
    bool isDisposed() const { return disposed_; }

    virtual QCoro::Task<> initialize() = 0;

    // Every preview frame is handed to `onFrame` on the UI thread until the stream stops.
    void startImageStream(FrameCallback onFrame);
    void stopImageStream();

    // A new widget showing this camera's preview; the caller owns it.
    QWidget* buildPreview(QWidget* parent = nullptr);

    virtual QCoro::Task<> prepareForVideoRecording() = 0;
    virtual QCoro::Task<> startVideoRecording() = 0;
    // Completes with the path of the recorded file, in the capture folder.
    virtual QCoro::Task<QString> stopVideoRecording() = 0;

    // Releases the camera; the controller can not be opened again.
    QCoro::Task<> dispose();

signals:
    void valueChanged();
    void previewImageChanged(const QImage& image);

protected:
    CameraController(CameraDescription description, ResolutionPreset preset, bool enableAudio);

    void setValue(const CameraValue& value);
    // Backends report each frame here.
    void deliverFrame(const CameraImage& frame);
    void deliverPreview(const QImage& image);
    bool wantsPreview() const;
    bool wantsFrames() const { return bool(onFrame_); }
    // Throws when the controller is not ready for a recording call.
    void requireInitialized(const char* operation) const;

    virtual QCoro::Task<> release() = 0;

private:
    CameraDescription description_;
    ResolutionPreset preset_;
    bool enableAudio_;
    CameraValue value_;
    FrameCallback onFrame_;
    bool disposed_ = false;
};

}  // namespace platform
