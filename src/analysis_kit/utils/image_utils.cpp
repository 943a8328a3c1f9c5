#include "analysis_kit/utils/image_utils.h"

#include <array>
#include <cmath>

#include "platform/device/device_info.h"

namespace kit {

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::Plane;
using platform::RgbImage;

namespace {

// The conversion's products are exact in double precision (their divisors are powers of two),
// so rounding halves away from zero equals these integer sums shifted down (floor) with half
// the divisor added; a negative sum clamps to 0 either way.
struct YuvTables {
    std::array<int, 256> red{};   // V part of red, already rounded
    std::array<int, 256> blue{};  // U part of blue, already rounded
    std::array<int, 256> greenU{};
    std::array<int, 256> greenV{};

    YuvTables() {
        for (int i = 0; i < 256; ++i) {
            red[i] = (i * 1436 - 179 * 1024 + 512) >> 10;
            blue[i] = (i * 1814 - 227 * 1024 + 512) >> 10;
            greenU[i] = (44 + 91) * 131072 + 65536 - i * 46549;
            greenV[i] = i * 93604;
        }
    }
};

const YuvTables& tables() {
    static const YuvTables instance;
    return instance;
}

inline uint32_t clampChannel(int value) {
    return value < 0 ? 0u : value > 255 ? 255u : uint32_t(value);
}

inline uint32_t convertPixel(const YuvTables& t, int y, int u, int v) {
    const uint32_t red = clampChannel(y + t.red[v]);
    const uint32_t green = clampChannel(y + ((t.greenU[u] - t.greenV[v]) >> 17));
    const uint32_t blue = clampChannel(y + t.blue[u]);
    return 0xFF000000u | blue << 16 | green << 8 | red;
}

// Bytes needed to address `rows` rows of `columns` samples.
qsizetype spanOf(int rows, int columns, int rowStride, int pixelStride) {
    if (rows <= 0 || columns <= 0) {
        return 0;
    }
    return qsizetype(rows - 1) * rowStride + qsizetype(columns - 1) * pixelStride + 1;
}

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
    if (frame.planes.size() < 3 || !frame.planes[1].bytesPerPixel || frame.width <= 0 ||
        frame.height <= 0) {
        return std::nullopt;
    }
    const int width = frame.width;
    const int height = frame.height;
    const Plane& luma = frame.planes[0];
    // Cameras pad rows; the luma is walked with its own row length so the image is not sheared.
    const int yRowStride = luma.bytesPerRow > 0 ? luma.bytesPerRow : width;
    const int uvRowStride = frame.planes[1].bytesPerRow;
    const int uvPixelStride = *frame.planes[1].bytesPerPixel;
    const qsizetype chromaSpan =
        spanOf((height + 1) / 2, (width + 1) / 2, uvRowStride, uvPixelStride);
    if (yRowStride < width || uvRowStride < 0 || uvPixelStride < 0 ||
        luma.bytes.size() < spanOf(height, width, yRowStride, 1) ||
        frame.planes[1].bytes.size() < chromaSpan || frame.planes[2].bytes.size() < chromaSpan) {
        return std::nullopt;
    }

    const auto* yBytes = reinterpret_cast<const uint8_t*>(luma.bytes.constData());
    const auto* uBytes = reinterpret_cast<const uint8_t*>(frame.planes[1].bytes.constData());
    // The V plane is addressed with the U plane's strides; cameras give both planes the same.
    const auto* vBytes = reinterpret_cast<const uint8_t*>(frame.planes[2].bytes.constData());
    const YuvTables& t = tables();
    RgbImage image(width, height);
    // Row by row: the same pixels as a column-first walk, read and written in memory order.
    for (int y = 0; y < height; ++y) {
        const uint8_t* yRow = yBytes + qsizetype(y) * yRowStride;
        const qsizetype uvRow = qsizetype(y / 2) * uvRowStride;
        uint32_t* out = image.row(y);
        for (int x = 0; x < width; ++x) {
            const qsizetype uvIndex = uvRow + qsizetype(x / 2) * uvPixelStride;
            out[x] = convertPixel(t, yRow[x], uBytes[uvIndex], vBytes[uvIndex]);
        }
    }
    return image;
}

uint32_t ImageUtils::yuv2rgb(int y, int u, int v) {
    return convertPixel(tables(), std::clamp(y, 0, 255), std::clamp(u, 0, 255),
                        std::clamp(v, 0, 255));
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
    // Rows follow the plane's own row length, so padded rows do not shear the image.
    const int rowStride = plane.bytesPerRow > 0 ? plane.bytesPerRow : width * 4;
    if (rowStride < width * 4 || plane.bytes.size() < spanOf(height, width * 4, rowStride, 1)) {
        return std::nullopt;
    }
    return RgbImage::fromBgra(reinterpret_cast<const uint8_t*>(plane.bytes.constData()), width,
                              height, rowStride);
}

RgbImage ImageUtils::rotateUpright(const RgbImage& image, const SdkConfig& config) {
    if (platform::DeviceInfo::isIOS()) {
        return image;
    }
    return image.rotated(config.camera.sensorOrientation);
}

std::optional<RgbImage> ImageUtils::uprightImage(const CameraImage& frame,
                                                 const SdkConfig& config) {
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
