/*
 * Qt Multimedia backend. initialize() opens the named device in a capture session that feeds a
 * video sink and a media recorder, then waits for the camera to become active. Sink frames reach
 * onFrame, which converts them for the frame callback and for the preview only when someone wants
 * them. Starting or stopping a recording triggers the recorder and waits, with a timeout, for the
 * wanted state; release() stops and detaches everything.
 */
#include "platform/camera/qt_camera_controller.h"

#include <QCameraDevice>
#include <QCoro/QCoroSignal>
#include <QMediaDevices>
#include <QUrl>
#include <chrono>
#include <cstdlib>

#include "platform/camera/camera_exception.h"
#include "platform/camera/capture_folder.h"
#include "platform/camera/video_frame_converter.h"

namespace platform {

namespace {

using namespace std::chrono_literals;

// Shared by all controllers, so each recording in the process gets its own file name: video_1.mp4,
// then video_2.mp4, and so on.
int recordingCount = 0;

QCameraDevice deviceNamed(const QString& name) {
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (QString::fromUtf8(device.id()) == name) {
            return device;
        }
    }
    return {};
}

// The format whose size is closest to the preset's, by pixel count.
QCameraFormat formatFor(const QCameraDevice& device, ResolutionPreset preset) {
    // Example: if the target were 1280x720, it would want 921600 pixels; 640x480 is 614400 away
    // and 1920x1080 is 1152000 away, so the first wins. On a tie the earlier format stays, and a
    // device with no formats yields a null format.
    const QSize target = targetSize(preset);
    const qint64 wanted = qint64(target.width()) * target.height();
    QCameraFormat best;
    qint64 bestDistance = -1;
    for (const QCameraFormat& format : device.videoFormats()) {
        const QSize size = format.resolution();
        const qint64 distance = std::llabs(qint64(size.width()) * size.height() - wanted);
        if (bestDistance < 0 || distance < bestDistance) {
            best = format;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

QtCameraController::QtCameraController(CameraDescription description, ResolutionPreset preset,
                                       bool enableAudio)
    : CameraController(std::move(description), preset, enableAudio) {
    // These signals are connected once here; the camera's own signals are connected in initialize,
    // once the camera exists.
    connect(&sink_, &QVideoSink::videoFrameChanged, this, &QtCameraController::onFrame);
    connect(&recorder_, &QMediaRecorder::recorderStateChanged, this,
            &QtCameraController::recorderSettled);
    // An error also counts as settling, so a wait for a recorder state ends early when recording
    // fails.
    connect(&recorder_, &QMediaRecorder::errorOccurred, this, &QtCameraController::recorderSettled);
}

// Stops the camera if release never ran; after release camera_ is null and nothing happens here.
QtCameraController::~QtCameraController() {
    if (camera_) {
        camera_->stop();
    }
}

QCoro::Task<> QtCameraController::initialize() {
    if (isDisposed()) {
        throw CameraException(QStringLiteral("Disposed CameraController"),
                              QStringLiteral("initialize() was called on a disposed camera."));
    }
    const QCameraDevice device = deviceNamed(description().name);
    if (device.isNull()) {
        throw CameraException(QStringLiteral("CameraNotFound"),
                              QStringLiteral("No camera named %1").arg(description().name));
    }
    camera_ = std::make_unique<QCamera>(device);
    const QCameraFormat format = formatFor(device, resolutionPreset());
    if (!format.isNull()) {
        camera_->setCameraFormat(format);
    }
    session_.setCamera(camera_.get());
    session_.setVideoSink(&sink_);
    session_.setRecorder(&recorder_);
    if (enableAudio()) {
        audio_ = std::make_unique<QAudioInput>();
        session_.setAudioInput(audio_.get());
    }
    connect(camera_.get(), &QCamera::activeChanged, this, &QtCameraController::cameraSettled);
    connect(camera_.get(), &QCamera::errorOccurred, this, &QtCameraController::cameraSettled);
    camera_->start();
    // Waits only while the start is still pending: if the camera became active or failed inside
    // start(), the settle signal has already gone. The wait ends on either signal or after ten
    // seconds.
    if (!camera_->isActive() && camera_->error() == QCamera::NoError) {
        co_await qCoro(this, &QtCameraController::cameraSettled, 10s);
    }
    // Checked again after the wait, since dispose may have run in the meantime and reset camera_.
    // A timeout shows up here as a camera that is not active.
    if (isDisposed() || !camera_ || !camera_->isActive()) {
        const QString reason = camera_ ? camera_->errorString() : QString();
        throw CameraException(
            QStringLiteral("CameraAccessDenied"),
            reason.isEmpty() ? QStringLiteral("The camera did not start.") : reason);
    }
    CameraValue next = value();
    next.isInitialized = true;
    // Reports the format the camera actually uses, which stays as Qt chose it when formatFor found
    // none.
    next.previewSize = camera_->cameraFormat().resolution();
    setValue(next);
}

QCoro::Task<> QtCameraController::prepareForVideoRecording() {
    requireInitialized("prepareForVideoRecording");
    co_return;
}

QCoro::Task<> QtCameraController::startVideoRecording() {
    requireInitialized("startVideoRecording");
    if (value().isRecordingVideo) {
        throw CameraException(QStringLiteral("Previous capture has not returned yet."),
                              QStringLiteral("startVideoRecording was called while recording."));
    }
    // Each recording goes to the next numbered file in the capture folder.
    recorder_.setOutputLocation(QUrl::fromLocalFile(
        CaptureFolder::filePath(QStringLiteral("video_%1.mp4").arg(++recordingCount))));
    recorder_.record();
    co_await waitForRecorder(QMediaRecorder::RecordingState);
    CameraValue next = value();
    next.isRecordingVideo = true;
    setValue(next);
}

QCoro::Task<QString> QtCameraController::stopVideoRecording() {
    requireInitialized("stopVideoRecording");
    if (!value().isRecordingVideo) {
        throw CameraException(QStringLiteral("No video is recording"),
                              QStringLiteral("stopVideoRecording was called without a recording."));
    }
    recorder_.stop();
    co_await waitForRecorder(QMediaRecorder::StoppedState);
    CameraValue next = value();
    next.isRecordingVideo = false;
    setValue(next);
    // Reports the location the recorder actually wrote to, which need not be the one requested.
    co_return recorder_.actualLocation().toLocalFile();
}

QCoro::Task<> QtCameraController::waitForRecorder(QMediaRecorder::RecorderState wanted) {
    // As in initialize, this waits only while the state is not yet reached and no error is
    // pending. After the signal or the ten-second timeout, any error, or any state other than the
    // wanted one, throws.
    if (recorder_.error() == QMediaRecorder::NoError && recorder_.recorderState() != wanted) {
        co_await qCoro(this, &QtCameraController::recorderSettled, 10s);
    }
    if (recorder_.error() != QMediaRecorder::NoError || recorder_.recorderState() != wanted) {
        throw CameraException(QStringLiteral("videoRecordingFailed"), recorder_.errorString());
    }
}

QCoro::Task<> QtCameraController::release() {
    // Stops a recording that dispose cut short; isRecordingVideo is cleared by dispose's reset of
    // the value, not here.
    if (recorder_.recorderState() != QMediaRecorder::StoppedState) {
        recorder_.stop();
    }
    if (camera_) {
        camera_->stop();
    }
    // The session is detached before the camera and audio objects are destroyed, so it holds no
    // pointer to them.
    session_.setCamera(nullptr);
    session_.setAudioInput(nullptr);
    camera_.reset();
    audio_.reset();
    co_return;
}

void QtCameraController::onFrame(const QVideoFrame& frame) {
    // Frames that arrive after dispose, and invalid frames, are dropped.
    if (isDisposed() || !frame.isValid()) {
        return;
    }
    if (wantsFrames()) {
        deliverFrame(VideoFrameConverter::toCameraImage(frame));
    }
    if (wantsPreview()) {
        deliverPreview(frame.toImage());
    }
}

}  // namespace platform
