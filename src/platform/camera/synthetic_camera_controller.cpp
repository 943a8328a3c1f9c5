/*
 * Simulates a camera from pictures: initialize() marks the value initialized with the first
 * picture's size, then a queued call and a periodic timer both drive nextFrame(), which draws the
 * next picture, converts it to the stream format for frame listeners and turns it by the sensor
 * orientation for the preview. Recording only flips isRecordingVideo between start and stop; stop
 * writes the last picture as a 160-pixel-wide JPEG into the capture folder and returns its path.
 * release() drops the timer.
 */
#include "platform/camera/synthetic_camera_controller.h"

#include <QFile>
#include <QPainter>
#include <QTransform>
#include <algorithm>

#include "platform/camera/capture_folder.h"

namespace platform {

namespace {

// Shared by every synthetic controller in the process and never reset, so each started recording
// gets a new name: video_1, video_2, and so on.
int recordingCount = 0;

uint8_t clampByte(int value) {
    return uint8_t(std::clamp(value, 0, 255));
}

// BT.601 limited range, as phone cameras deliver it; chroma averaged over 2 x 2 pixels.
CameraImage yuvFrame(const QImage& picture) {
    // Three bytes a pixel in red, green, blue order, which the index arithmetic below relies on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rounded up so an odd edge still gets chroma: a 5 x 3 picture has 3 x 2 chroma samples.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    QByteArray y(width * height, 0);
    QByteArray u(chromaWidth * chromaHeight, 0);
    QByteArray v(chromaWidth * chromaHeight, 0);
    for (int row = 0; row < height; ++row) {
        const uchar* line = rgb.constScanLine(row);
        for (int col = 0; col < width; ++col) {
            const int r = line[col * 3], g = line[col * 3 + 1], b = line[col * 3 + 2];
            // Adding 128 before the shift by 8 rounds the division by 256; white (255, 255, 255)
            // gives ((220 * 255 + 128) >> 8) + 16 = 219 + 16 = 235.
            y[row * width + col] = char(clampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16));
        }
    }
    for (int row = 0; row < chromaHeight; ++row) {
        for (int col = 0; col < chromaWidth; ++col) {
            int r = 0, g = 0, b = 0, n = 0;
            // At an odd right or bottom edge the 2 x 2 block is cut short, so n counts only pixels
            // that exist; the block's top-left always lies inside, so n is never zero.
            for (int dy = 0; dy < 2 && row * 2 + dy < height; ++dy) {
                const uchar* line = rgb.constScanLine(row * 2 + dy);
                for (int dx = 0; dx < 2 && col * 2 + dx < width; ++dx) {
                    const int x = (col * 2 + dx) * 3;
                    r += line[x], g += line[x + 1], b += line[x + 2], ++n;
                }
            }
            // Any grey (r == g == b) gives U and V of 128, since each chroma row of weights sums
            // to zero.
            r /= n, g /= n, b /= n;
            u[row * chromaWidth + col] =
                char(clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128));
            v[row * chromaWidth + col] =
                char(clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128));
        }
    }
    // The planes are packed tight: row stride equals the plane's width and pixel stride is 1.
    CameraImage frame{ImageFormatGroup::Yuv420, width, height, {}};
    frame.planes.push_back({y, width, 1, width, height});
    frame.planes.push_back({u, chromaWidth, 1, chromaWidth, chromaHeight});
    frame.planes.push_back({v, chromaWidth, 1, chromaWidth, chromaHeight});
    return frame;
}

// The whole buffer is copied with any row padding, so the plane's row stride is bytesPerLine
// rather than width * 4.
CameraImage bgraFrame(const QImage& picture) {
    // ARGB32 is stored blue, green, red, alpha on little-endian machines.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    CameraImage frame{ImageFormatGroup::Bgra8888, argb.width(), argb.height(), {}};
    const QByteArray bytes(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes());
    frame.planes.push_back({bytes, int(argb.bytesPerLine()), 4, argb.width(), argb.height()});
    return frame;
}

// A 1280 x 720 scene gets its lighter rectangle at (320, 180), 640 x 360, centred.
QImage greyScene(QSize size) {
    QImage scene(size, QImage::Format_RGB32);
    scene.fill(QColor(0x60, 0x60, 0x60));
    QPainter painter(&scene);
    painter.fillRect(QRect(QPoint(), size / 2).translated(size.width() / 4, size.height() / 4),
                     QColor(0x90, 0x90, 0x90));
    return scene;
}

}  // namespace

SyntheticCameraController::SyntheticCameraController(CameraDescription description,
                                                     ResolutionPreset preset, bool enableAudio,
                                                     Options options)
    : CameraController(std::move(description), preset, enableAudio), options_(std::move(options)) {}

SyntheticCameraController::~SyntheticCameraController() = default;

// The picture is captured by value, so every frame index yields the same image.
SyntheticCameraController::Generator SyntheticCameraController::still(const QImage& picture) {
    return [picture](int) { return picture; };
}

CameraImage SyntheticCameraController::frameFrom(const QImage& picture, ImageFormatGroup format) {
    if (format == ImageFormatGroup::Yuv420) {
        return yuvFrame(picture);
    }
    return bgraFrame(picture);
}

QCoro::Task<> SyntheticCameraController::initialize() {
    if (isDisposed()) {
        throw CameraException(QStringLiteral("Disposed CameraController"),
                              QStringLiteral("initialize() was called on a disposed camera."));
    }
    // Thrown before any state change, so the value stays uninitialized.
    if (options_.initializeError) {
        throw *options_.initializeError;
    }
    // Drawn only to learn the preview size; frameIndex_ stays 0, so the first delivered frame is
    // generated for index 0 again.
    lastPicture_ = picture(0);
    CameraValue next = value();
    next.isInitialized = true;
    next.previewSize = lastPicture_.size();
    setValue(next);
    // The first frame comes on the next turn of the event loop, the others on the timer.
    QMetaObject::invokeMethod(this, &SyntheticCameraController::nextFrame, Qt::QueuedConnection);
    timer_ = Timer::periodic(options_.frameIntervalMs, [this](Timer&) { nextFrame(); });
    co_return;
}

QCoro::Task<> SyntheticCameraController::prepareForVideoRecording() {
    requireInitialized("prepareForVideoRecording");
    co_return;
}

QCoro::Task<> SyntheticCameraController::startVideoRecording() {
    requireInitialized("startVideoRecording");
    if (value().isRecordingVideo) {
        throw CameraException(QStringLiteral("Previous capture has not returned yet."),
                              QStringLiteral("startVideoRecording was called while recording."));
    }
    // Thrown before the counter advances, so a failed start uses up no file number.
    if (options_.recordingError) {
        throw *options_.recordingError;
    }
    recordingPath_ =
        CaptureFolder::filePath(QStringLiteral("video_%1.mjpeg").arg(++recordingCount));
    CameraValue next = value();
    next.isRecordingVideo = true;
    setValue(next);
    co_return;
}

QCoro::Task<QString> SyntheticCameraController::stopVideoRecording() {
    requireInitialized("stopVideoRecording");
    if (!value().isRecordingVideo) {
        throw CameraException(QStringLiteral("No video is recording"),
                              QStringLiteral("stopVideoRecording was called without a recording."));
    }
    // The file is written at stop, not at start, and holds one JPEG of the last frame.
    QFile file(recordingPath_);
    // If opening fails, save() is not attempted.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         lastPicture_.scaledToWidth(160).save(&file, "JPEG");
    file.close();
    // Cleared even when writing failed, so a later startVideoRecording() is not refused; the error
    // is thrown only afterwards.
    CameraValue next = value();
    next.isRecordingVideo = false;
    setValue(next);
    if (!written) {
        throw CameraException(QStringLiteral("videoRecordingFailed"), file.errorString());
    }
    co_return recordingPath_;
}

// The first frame queued by initialize() is not cancelled here.
QCoro::Task<> SyntheticCameraController::release() {
    timer_.reset();
    co_return;
}

void SyntheticCameraController::nextFrame() {
    if (isDisposed()) {
        return;
    }
    // frameIndex_ counts the frames drawn and is what framesShown() reports.
    lastPicture_ = picture(frameIndex_++);
    // Conversion is done only when a listener wants frames.
    if (wantsFrames()) {
        deliverFrame(frameFrom(lastPicture_, options_.format));
    }
    if (wantsPreview()) {
        // A sensorOrientation of 90 turns a 1280 x 720 picture into a 720 x 1280 preview.
        deliverPreview(
            lastPicture_.transformed(QTransform().rotate(description().sensorOrientation)));
    }
}

QImage SyntheticCameraController::picture(int frameIndex) const {
    // A generator wins over the preset; without one the scene's size follows the resolution
    // preset.
    if (options_.generator) {
        return options_.generator(frameIndex);
    }
    return greyScene(targetSize(resolutionPreset()));
}

}  // namespace platform
