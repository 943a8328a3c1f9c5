#include "platform/camera/video_frame_converter.h"

#include <QImage>

namespace platform {

namespace {

QByteArray planeBytes(const QVideoFrame& frame, int plane, int offset = 0) {
    return QByteArray(reinterpret_cast<const char*>(frame.bits(plane)) + offset,
                      frame.mappedBytes(plane) - offset);
}

// An image of the frame's size holding the frame's first plane, the one with a sample (or
// `bytesPerPixel` bytes) a pixel.
CameraImage withFirstPlane(const QVideoFrame& frame, ImageFormatGroup format, int bytesPerPixel) {
    CameraImage image{format, frame.width(), frame.height(), {}};
    image.planes.push_back({planeBytes(frame, 0), frame.bytesPerLine(0), bytesPerPixel,
                            frame.width(), frame.height()});
    return image;
}

// Chroma planes are half as wide and high as the frame, rounded up.
Plane chromaPlane(const QVideoFrame& frame, QByteArray bytes, int rowStride, int pixelStride) {
    return {std::move(bytes), rowStride, pixelStride, (frame.width() + 1) / 2,
            (frame.height() + 1) / 2};
}

CameraImage yuv420p(const QVideoFrame& frame) {
    CameraImage image = withFirstPlane(frame, ImageFormatGroup::Yuv420, 1);
    for (int plane : {1, 2}) {
        image.planes.push_back(
            chromaPlane(frame, planeBytes(frame, plane), frame.bytesPerLine(plane), 1));
    }
    return image;
}

// NV12 and NV21 keep U and V interleaved in one plane: both chroma planes point into it, two
// bytes a pixel, the second one byte further on (as Android reports such frames).
CameraImage semiPlanar(const QVideoFrame& frame, bool uFirst) {
    CameraImage image = withFirstPlane(frame, ImageFormatGroup::Yuv420, 1);
    const int stride = frame.bytesPerLine(1);
    const Plane first = chromaPlane(frame, planeBytes(frame, 1), stride, 2);
    const Plane second = chromaPlane(frame, planeBytes(frame, 1, 1), stride, 2);
    image.planes.push_back(uFirst ? first : second);
    image.planes.push_back(uFirst ? second : first);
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
            image = withFirstPlane(frame, ImageFormatGroup::Bgra8888, 4);
            break;
    }
    frame.unmap();
    return image;
}

}  // namespace platform
