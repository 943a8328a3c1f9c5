#include "analysis_kit/utils/image_utils.h"

#include <array>
#include <cmath>
#include <limits>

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
    // Clamp to 0 ... 255 by lookup: index = value + kClampOffset.
    static constexpr int kClampOffset = 512;
    std::array<uint8_t, 1536> clamp{};

    YuvTables() {
        for (int i = 0; i < 256; ++i) {
            red[i] = (i * 1436 - 179 * 1024 + 512) >> 10;
            blue[i] = (i * 1814 - 227 * 1024 + 512) >> 10;
            greenU[i] = (44 + 91) * 131072 + 65536 - i * 46549;
            greenV[i] = i * 93604;
        }
        for (int i = 0; i < int(clamp.size()); ++i) {
            clamp[i] = uint8_t(std::clamp(i - kClampOffset, 0, 255));
        }
    }
};

const YuvTables& tables() {
    static const YuvTables instance;
    return instance;
}

// The chroma terms shared by the pixels of one 2 x 2 block.
struct Chroma {
    int red;
    int green;
    int blue;
};

inline Chroma chromaOf(const YuvTables& t, int u, int v) {
    return {t.red[v] + YuvTables::kClampOffset,
            ((t.greenU[u] - t.greenV[v]) >> 17) + YuvTables::kClampOffset,
            t.blue[u] + YuvTables::kClampOffset};
}

inline uint32_t pixelOf(const YuvTables& t, int y, const Chroma& c) {
    return 0xFF000000u | uint32_t(t.clamp[y + c.blue]) << 16 | uint32_t(t.clamp[y + c.green]) << 8 |
           t.clamp[y + c.red];
}

inline uint32_t convertPixel(const YuvTables& t, int y, int u, int v) {
    return pixelOf(t, y, chromaOf(t, u, v));
}

// One image row; each chroma sample serves two neighbouring pixels.
void convertRow(const YuvTables& t, const uint8_t* yRow, const uint8_t* uRow, const uint8_t* vRow,
                int pixelStride, int width, uint32_t* out) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
        const std::size_t c = std::size_t(x / 2) * pixelStride;
        const Chroma chroma = chromaOf(t, uRow[c], vRow[c]);
        out[x] = pixelOf(t, yRow[x], chroma);
        out[x + 1] = pixelOf(t, yRow[x + 1], chroma);
    }
    if (x < width) {
        const std::size_t c = std::size_t(x / 2) * pixelStride;
        out[x] = convertPixel(t, yRow[x], uRow[c], vRow[c]);
    }
}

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
        const YuvTables& t = tables();
        for (int y = firstRow; y < firstRow + rows; ++y, out += width_) {
            const qsizetype uvRow = qsizetype(y / 2) * uvRowStride_;
            convertRow(t, y_ + qsizetype(y) * yRowStride_, u_ + uvRow, v_ + uvRow, uvPixelStride_,
                       width_, out);
        }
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
    RgbImage image(frame.width, frame.height);
    source->convertRows(0, frame.height, image.row(0));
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
                                         [&](int firstRow, int rows, uint32_t* out) {
                                             source->convertRows(firstRow, rows, out);
                                         });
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
