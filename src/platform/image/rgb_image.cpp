#include "platform/image/rgb_image.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {

RgbImage::RgbImage(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * height_, 0u) {}

RgbImage RgbImage::forOverwrite(int width, int height) {
    RgbImage image;
    image.width_ = std::max(width, 0);
    image.height_ = std::max(height, 0);
    image.pixels_.resize(std::size_t(image.width_) * image.height_);
    return image;
}

RgbImage RgbImage::fromRows(int width, int height, const RowSource& rows) {
    RgbImage image = forOverwrite(width, height);
    if (!image.isEmpty()) {
        rows(0, image.height_, image.row(0));
    }
    return image;
}

RgbImage RgbImage::fromBgra(const uint8_t* bytes, int width, int height, int bytesPerRow) {
    RgbImage image = forOverwrite(width, height);
    for (int y = 0; y < image.height_; ++y) {
        const uint8_t* source = bytes + std::size_t(y) * bytesPerRow;
        uint32_t* target = image.row(y);
        for (int x = 0; x < image.width_; ++x, source += 4) {
            target[x] = pack(source[2], source[1], source[0], source[3]);
        }
    }
    return image;
}

RgbImage RgbImage::fromQImage(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbImage result = forOverwrite(rgba.width(), rgba.height());
    for (int y = 0; y < result.height_; ++y) {
        std::memcpy(result.row(y), rgba.constScanLine(y), std::size_t(result.width_) * 4);
    }
    return result;
}

QRect RgbImage::cropBounds(int width, int height, const QRect& asked) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const int left = std::clamp(asked.x(), 0, width - 1);
    const int top = std::clamp(asked.y(), 0, height - 1);
    return QRect(left, top, std::clamp(asked.width(), 0, width - left),
                 std::clamp(asked.height(), 0, height - top));
}

RgbImage RgbImage::cropped(int x, int y, int width, int height) const {
    if (isEmpty()) {
        return {};
    }
    const QRect bounds = cropBounds(width_, height_, QRect(x, y, width, height));
    RgbImage result = forOverwrite(bounds.width(), bounds.height());
    for (int row = 0; row < bounds.height(); ++row) {
        std::copy_n(this->row(bounds.y() + row) + bounds.x(), bounds.width(), result.row(row));
    }
    return result;
}

RgbImage RgbImage::rotated(int degrees) const {
    return rotatedFromRows(width_, height_, degrees, [this](int firstRow, int rows, uint32_t* out) {
        std::copy_n(row(firstRow), std::size_t(rows) * width_, out);
    });
}

namespace {

// Source rows made at a time: 16 pixels of a turned column fill one 64-byte cache line, so each
// strip writes whole lines of the turned image while the strip itself stays in the cache.
constexpr int kStrip = 16;

// Clockwise, (x, y) lands at (height - 1 - y, x): column x of the strip becomes part of row x,
// right to left.
void turnStripClockwise(const uint32_t* strip, int width, int rows, int firstRow, int height,
                        RgbImage& result) {
    const int right = height - firstRow - 1;
    for (int x = 0; x < width; ++x) {
        uint32_t* __restrict target = result.row(x) + right;
        const uint32_t* __restrict source = strip + x;
        for (int i = 0; i < rows; ++i) {
            target[-i] = source[std::size_t(i) * width];
        }
    }
}

// Counter-clockwise, (x, y) lands at (y, width - 1 - x).
void turnStripCounterClockwise(const uint32_t* strip, int width, int rows, int firstRow,
                               RgbImage& result) {
    for (int x = 0; x < width; ++x) {
        uint32_t* __restrict target = result.row(width - 1 - x) + firstRow;
        const uint32_t* __restrict source = strip + x;
        for (int i = 0; i < rows; ++i) {
            target[i] = source[std::size_t(i) * width];
        }
    }
}

// Half a turn, (x, y) lands at (width - 1 - x, height - 1 - y).
void turnStripHalf(const uint32_t* strip, int width, int rows, int firstRow, int height,
                   RgbImage& result) {
    for (int i = 0; i < rows; ++i) {
        const uint32_t* source = strip + std::size_t(i) * width;
        std::reverse_copy(source, source + width, result.row(height - 1 - firstRow - i));
    }
}

}  // namespace

RgbImage RgbImage::rotatedFromRows(int width, int height, int degrees, const RowSource& rows) {
    if (degrees % 90 != 0) {
        throw std::invalid_argument("images turn by multiples of 90 degrees");
    }
    const int turns = ((degrees / 90) % 4 + 4) % 4;
    if (turns == 0) {
        return fromRows(width, height, rows);
    }
    const bool quarter = turns % 2 == 1;
    RgbImage result = forOverwrite(quarter ? height : width, quarter ? width : height);
    std::vector<uint32_t> strip(std::size_t(kStrip) * std::max(width, 0));
    for (int first = 0; first < height; first += kStrip) {
        const int count = std::min(kStrip, height - first);
        rows(first, count, strip.data());
        switch (turns) {
            case 1:
                turnStripClockwise(strip.data(), width, count, first, height, result);
                break;
            case 2:
                turnStripHalf(strip.data(), width, count, first, height, result);
                break;
            default:
                turnStripCounterClockwise(strip.data(), width, count, first, result);
                break;
        }
    }
    return result;
}

RgbImage RgbImage::resized(int width, int height) const {
    RgbImage result(width, height);
    if (isEmpty()) {
        return result;
    }
    std::vector<int> columns(result.width_);
    for (int x = 0; x < result.width_; ++x) {
        columns[x] = int(int64_t(x) * width_ / result.width_);
    }
    for (int y = 0; y < result.height_; ++y) {
        const uint32_t* source = row(int(int64_t(y) * height_ / result.height_));
        uint32_t* target = result.row(y);
        for (int x = 0; x < result.width_; ++x) {
            target[x] = source[columns[x]];
        }
    }
    return result;
}

QImage RgbImage::toQImage() const {
    QImage image(width_, height_, QImage::Format_RGBA8888);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(image.scanLine(y), row(y), std::size_t(width_) * 4);
    }
    return image;
}

QByteArray RgbImage::encodeJpeg(int quality) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    toQImage().convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", quality);
    return bytes;
}

}  // namespace platform
