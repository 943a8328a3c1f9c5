#pragma once

#include <QAudioInput>
#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QVideoSink>
#include <memory>

#include "platform/camera/camera_controller.h"

namespace platform {

// A camera of the machine through Qt Multimedia: frames from a video sink, video through a
// media recorder into the capture folder.
class QtCameraController : public CameraController {
    Q_OBJECT
public:
    QtCameraController(CameraDescription description, ResolutionPreset preset, bool enableAudio);
    ~QtCameraController() override;

    QCoro::Task<> initialize() override;
    QCoro::Task<> prepareForVideoRecording() override;
    QCoro::Task<> startVideoRecording() override;
    QCoro::Task<QString> stopVideoRecording() override;

signals:
    // Inner: the camera started or failed; the recorder reached a state or failed.
    void cameraSettled();
    void recorderSettled();

protected:
    QCoro::Task<> release() override;

private:
    void onFrame(const QVideoFrame& frame);
    QCoro::Task<> waitForRecorder(QMediaRecorder::RecorderState wanted);

    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QAudioInput> audio_;
    QVideoSink sink_;
    QMediaRecorder recorder_;
    // Last, so it goes first and lets go of the others while they still exist.
    QMediaCaptureSession session_;
};

}  // namespace platform
