#include "analysis_kit/utils/image_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis_kit/utils/yuv_row_converter.h"
#include "platform/device/device_info.h"

namespace kit {

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::Plane;
using platform::RgbImage;

namespace {

// Bytes needed to address `rows` rows of `columns` samples, worked out in 64 bits so that no
// geometry can wrap it; nothing when a stride is negative or the span cannot be addressed.
std::optional<uint64_t> spanOf(int rows, int columns, int rowStride, int pixelStride) {
    if (rows <= 0 || columns <= 0 || rowStride < 0 || pixelStride < 0) {
        return std::nullopt;
    }
    const uint64_t span = uint64_t(rows - 1) * uint64_t(rowStride) +
                          uint64_t(columns - 1) * uint64_t(pixelStride) + 1;
    if (span > uint64_t(std::numeric_limits<qsizetype>::max())) {
        return std::nullopt;
    }
    return span;
}

bool holds(const Plane& plane, std::optional<uint64_t> span) {
    return span && uint64_t(plane.bytes.size()) >= *span;
}

// An image of this many pixels can be allocated and addressed on this machine.
bool fitsInMemory(int width, int height) {
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * sizeof(uint32_t);
    return bytes <= uint64_t(std::numeric_limits<qsizetype>::max()) &&
           bytes <= uint64_t(std::numeric_limits<std::size_t>::max());
}

// A YUV 4:2:0 frame whose planes have been checked to hold every sample the walk reads.
class YuvSource {
public:
    static std::optional<YuvSource> of(const CameraImage& frame) {
        if (frame.planes.size() < 3 || !frame.planes[1].bytesPerPixel || frame.width <= 0 ||
            frame.height <= 0 || !fitsInMemory(frame.width, frame.height)) {
            return std::nullopt;
        }
        YuvSource source;
        source.width_ = frame.width;
        const Plane& luma = frame.planes[0];
        // Cameras pad rows; the luma is walked with its own row length so the image is not
        // sheared.
        source.yRowStride_ = luma.bytesPerRow > 0 ? luma.bytesPerRow : frame.width;
        source.uvRowStride_ = frame.planes[1].bytesPerRow;
        source.uvPixelStride_ = *frame.planes[1].bytesPerPixel;
        // Halved in 64 bits: a width of INT_MAX must not wrap.
        const int chromaRows = int((int64_t(frame.height) + 1) / 2);
        const int chromaColumns = int((int64_t(frame.width) + 1) / 2);
        const auto chromaSpan =
            spanOf(chromaRows, chromaColumns, source.uvRowStride_, source.uvPixelStride_);
        if (luma.bytesPerRow < 0 || source.yRowStride_ < frame.width ||
            !holds(luma, spanOf(frame.height, frame.width, source.yRowStride_, 1)) ||
            !holds(frame.planes[1], chromaSpan) || !holds(frame.planes[2], chromaSpan)) {
            return std::nullopt;
        }
        source.y_ = reinterpret_cast<const uint8_t*>(luma.bytes.constData());
        source.u_ = reinterpret_cast<const uint8_t*>(frame.planes[1].bytes.constData());
        // The V plane is addressed with the U plane's strides; cameras give both the same.
        source.v_ = reinterpret_cast<const uint8_t*>(frame.planes[2].bytes.constData());
        return source;
    }

    // Row by row: the same pixels as a column-first walk, read and written in memory order.
    void convertRows(int firstRow, int rows, uint32_t* out) const {
        YuvRowConverter converter(width_);
        int chromaRow = -1;
        for (int y = firstRow; y < firstRow + rows; ++y, out += width_) {
            if (y / 2 != chromaRow) {
                chromaRow = y / 2;
                const qsizetype offset = qsizetype(chromaRow) * uvRowStride_;
                converter.setChromaRow(u_ + offset, v_ + offset, uvPixelStride_);
            }
            converter.convertRow(y_ + qsizetype(y) * yRowStride_, out);
        }
    }

    RgbImage::RowSource rows() const {
        return [this](int firstRow, int rows, uint32_t* out) { convertRows(firstRow, rows, out); };
    }

private:
    const uint8_t* y_ = nullptr;
    const uint8_t* u_ = nullptr;
    const uint8_t* v_ = nullptr;
    int width_ = 0;
    int yRowStride_ = 0;
    int uvRowStride_ = 0;
    int uvPixelStride_ = 0;
};

double roundHalfAway(double value) {
    return std::round(value);
}

}  // namespace

std::optional<RgbImage> ImageUtils::convertCameraImage(const CameraImage& frame) {
    switch (frame.format) {
        case ImageFormatGroup::Yuv420:
            return convertYUV420ToImage(frame);
        case ImageFormatGroup::Bgra8888:
            return convertBGRA8888ToImage(frame);
        default:
            return std::nullopt;
    }
}

std::optional<RgbImage> ImageUtils::convertYUV420ToImage(const CameraImage& frame) {
    const auto source = YuvSource::of(frame);
    if (!source) {
        return std::nullopt;
    }
    return RgbImage::fromRows(frame.width, frame.height, source->rows());
}

uint32_t ImageUtils::yuv2rgb(int y, int u, int v) {
    const auto y16 = int16_t(std::clamp(y, 0, 255));
    const auto u16 = int16_t(std::clamp(u, 0, 255));
    const auto v16 = int16_t(std::clamp(v, 0, 255));
    return YuvRowConverter::pixel(y16, YuvRowConverter::redTerm(v16),
                                  YuvRowConverter::greenTerm(u16, v16),
                                  YuvRowConverter::blueTerm(u16));
}

std::optional<RgbImage> ImageUtils::convertBGRA8888ToImage(const CameraImage& frame) {
    if (frame.planes.empty()) {
        return std::nullopt;
    }
    const Plane& plane = frame.planes[0];
    if (!plane.width || !plane.height || *plane.width <= 0 || *plane.height <= 0) {
        return std::nullopt;
    }
    const int width = *plane.width;
    const int height = *plane.height;
    if (plane.bytesPerRow < 0 || !fitsInMemory(width, height)) {
        return std::nullopt;
    }
    // Rows follow the plane's own row length, so padded rows do not shear the image.
    const uint64_t rowBytes = uint64_t(width) * 4;
    const uint64_t rowStride = plane.bytesPerRow > 0 ? uint64_t(plane.bytesPerRow) : rowBytes;
    if (rowStride < rowBytes || rowStride > uint64_t(std::numeric_limits<int>::max()) ||
        !holds(plane, spanOf(height, int(rowBytes), int(rowStride), 1))) {
        return std::nullopt;
    }
    return RgbImage::fromBgra(reinterpret_cast<const uint8_t*>(plane.bytes.constData()), width,
                              height, int(rowStride));
}

RgbImage ImageUtils::rotateUpright(const RgbImage& image, const SdkConfig& config) {
    if (platform::DeviceInfo::isIOS()) {
        return image;
    }
    return image.rotated(config.camera.sensorOrientation);
}

std::optional<RgbImage> ImageUtils::uprightImage(const CameraImage& frame,
                                                 const SdkConfig& config) {
    if (frame.format == ImageFormatGroup::Yuv420 && !platform::DeviceInfo::isIOS()) {
        const auto source = YuvSource::of(frame);
        if (!source) {
            return std::nullopt;
        }
        // Converted a strip at a time straight into the turned image: one pass over memory.
        return RgbImage::rotatedFromRows(frame.width, frame.height, config.camera.sensorOrientation,
                                         source->rows());
    }
    auto image = convertCameraImage(frame);
    if (!image) {
        return std::nullopt;
    }
    return rotateUpright(*image, config);
}

QRect ImageUtils::cropRect(int imageWidth, int imageHeight, const SdkConfig& config) {
    const double screenW = config.screenSize.width();
    const double screenH = config.screenSize.height();
    const double imgW = imageWidth;
    const double imgH = imageHeight;
    const MaskView& mask = config.maskView;
    // The preview covers the screen: scaled to fill it and centred, the overflow cut equally on
    // both sides.
    const double s = (screenW / screenH) * (imgH / imgW);
    double fx, fy, fw, fh;
    if (s < 1) {
        const double displayedWidth = screenH * imgW / imgH;
        fx = (mask.x + (displayedWidth - screenW) / 2) / displayedWidth;
        fy = mask.y / screenH;
        fw = mask.width / displayedWidth;
        fh = mask.height / screenH;
    } else {
        const double displayedHeight = screenW * imgH / imgW;
        fx = mask.x / screenW;
        fy = (mask.y + (displayedHeight - screenH) / 2) / displayedHeight;
        fw = mask.width / screenW;
        fh = mask.height / displayedHeight;
    }
    return QRect(int(roundHalfAway(fx * imgW)), int(roundHalfAway(fy * imgH)),
                 int(roundHalfAway(fw * imgW)), int(roundHalfAway(fh * imgH)));
}

RgbImage ImageUtils::cropImage(const RgbImage& image, const SdkConfig& config) {
    const QRect rect = cropRect(image.width(), image.height(), config);
    return image.cropped(rect.x(), rect.y(), rect.width(), rect.height());
}

}  // namespace kit
