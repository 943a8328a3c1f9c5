#include "platform/camera/video_frame_converter.h"

#include <QImage>

namespace platform {

namespace {

QByteArray planeBytes(const QVideoFrame& frame, int plane, int offset = 0) {
    return QByteArray(reinterpret_cast<const char*>(frame.bits(plane)) + offset,
                      frame.mappedBytes(plane) - offset);
}

CameraImage yuv420p(const QVideoFrame& frame) {
    const int width = frame.width();
    const int height = frame.height();
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    CameraImage image{ImageFormatGroup::Yuv420, width, height, {}};
    image.planes.push_back({planeBytes(frame, 0), frame.bytesPerLine(0), 1, width, height});
    image.planes.push_back(
        {planeBytes(frame, 1), frame.bytesPerLine(1), 1, chromaWidth, chromaHeight});
    image.planes.push_back(
        {planeBytes(frame, 2), frame.bytesPerLine(2), 1, chromaWidth, chromaHeight});
    return image;
}

// NV12 and NV21 keep U and V interleaved in one plane: both chroma planes point into it, two
// bytes a pixel, the second one byte further on (as Android reports such frames).
CameraImage semiPlanar(const QVideoFrame& frame, bool uFirst) {
    const int width = frame.width();
    const int height = frame.height();
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    CameraImage image{ImageFormatGroup::Yuv420, width, height, {}};
    image.planes.push_back({planeBytes(frame, 0), frame.bytesPerLine(0), 1, width, height});
    const int stride = frame.bytesPerLine(1);
    const Plane first{planeBytes(frame, 1), stride, 2, chromaWidth, chromaHeight};
    const Plane second{planeBytes(frame, 1, 1), stride, 2, chromaWidth, chromaHeight};
    image.planes.push_back(uFirst ? first : second);
    image.planes.push_back(uFirst ? second : first);
    return image;
}

CameraImage bgra(const QVideoFrame& frame) {
    CameraImage image{ImageFormatGroup::Bgra8888, frame.width(), frame.height(), {}};
    image.planes.push_back(
        {planeBytes(frame, 0), frame.bytesPerLine(0), 4, frame.width(), frame.height()});
    return image;
}

CameraImage throughQImage(const QVideoFrame& frame) {
    // ARGB32 is stored blue, green, red, alpha on little-endian machines.
    const QImage argb = frame.toImage().convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) {
        return {};
    }
    CameraImage image{ImageFormatGroup::Bgra8888, argb.width(), argb.height(), {}};
    image.planes.push_back(
        {QByteArray(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes()),
         int(argb.bytesPerLine()), 4, argb.width(), argb.height()});
    return image;
}

}  // namespace

CameraImage VideoFrameConverter::toCameraImage(QVideoFrame frame) {
    const auto format = frame.pixelFormat();
    const bool direct =
        format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_NV12 ||
        format == QVideoFrameFormat::Format_NV21 || format == QVideoFrameFormat::Format_BGRA8888 ||
        format == QVideoFrameFormat::Format_BGRX8888;
    if (!direct || !frame.map(QVideoFrame::ReadOnly)) {
        return throughQImage(frame);
    }
    CameraImage image;
    switch (format) {
        case QVideoFrameFormat::Format_YUV420P:
            image = yuv420p(frame);
            break;
        case QVideoFrameFormat::Format_NV12:
            image = semiPlanar(frame, true);
            break;
        case QVideoFrameFormat::Format_NV21:
            image = semiPlanar(frame, false);
            break;
        default:
            image = bgra(frame);
            break;
    }
    frame.unmap();
    return image;
}

}  // namespace platform
