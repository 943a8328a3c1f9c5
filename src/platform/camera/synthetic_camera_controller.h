#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

#include "platform/camera/camera_controller.h"
#include "platform/camera/camera_exception.h"
#include "platform/timers/timer.h"

namespace platform {

// How a synthetic camera behaves.
struct SyntheticCameraOptions {
    using Generator = std::function<QImage(int frameIndex)>;

    // Empty: a plain grey scene of the preset's size.
    Generator generator;
    ImageFormatGroup format = ImageFormatGroup::Bgra8888;
    int frameIntervalMs = 33;
    // Thrown by initialize() or by startVideoRecording() when set.
    std::optional<CameraException> initializeError;
    std::optional<CameraException> recordingError;
};

// A camera made of pictures: for tests and machines without a camera. Frames come from a
// generator as the sensor would see them (a phone's sensor lies on its side; the preview turns
// them by the sensor orientation); a recording writes a small JPEG file of the last frame.
class SyntheticCameraController : public CameraController {
    Q_OBJECT
public:
    using Generator = SyntheticCameraOptions::Generator;
    using Options = SyntheticCameraOptions;

    SyntheticCameraController(CameraDescription description, ResolutionPreset preset,
                              bool enableAudio, Options options = {});
    ~SyntheticCameraController() override;

    static Generator still(const QImage& picture);
    // The frame a camera of `format` streams for `picture`.
    static CameraImage frameFrom(const QImage& picture, ImageFormatGroup format);

    QCoro::Task<> initialize() override;
    QCoro::Task<> prepareForVideoRecording() override;
    QCoro::Task<> startVideoRecording() override;
    QCoro::Task<QString> stopVideoRecording() override;

    int framesShown() const { return frameIndex_; }

protected:
    QCoro::Task<> release() override;

private:
    void nextFrame();
    QImage picture(int frameIndex) const;

    Options options_;
    std::unique_ptr<Timer> timer_;
    int frameIndex_ = 0;
    QImage lastPicture_;
    QString recordingPath_;
};

}  // namespace platform
