/*
 * Builds, converts, crops, scales and encodes RgbImage; the public constructor zeroes pixels,
 * while forOverwrite allocates them unset for routines that then write every pixel. Negative sizes
 * clamp to zero, giving an empty image.
 */
#include "platform/image/rgb_image.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

namespace platform {

RgbImage::RgbImage(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * height_, 0u) {}

// Relies on UninitialisedAllocator leaving pixels unset, so each caller must write every pixel.
RgbImage RgbImage::forOverwrite(int width, int height) {
    RgbImage image;
    image.width_ = std::max(width, 0);
    image.height_ = std::max(height, 0);
    image.pixels_.resize(std::size_t(image.width_) * image.height_);
    return image;
}

RgbImage RgbImage::written(int width, int height,
                           const std::function<void(uint32_t* pixels)>& write) {
    RgbImage image = forOverwrite(width, height);
    // write is never called for an empty image, so it never gets a buffer of zero pixels.
    if (!image.isEmpty()) {
        write(image.pixels_.data());
    }
    return image;
}

RgbImage RgbImage::fromBgra(const uint8_t* bytes, int width, int height, int bytesPerRow) {
    RgbImage image = forOverwrite(width, height);
    for (int y = 0; y < image.height_; ++y) {
        const uint8_t* source = bytes + std::size_t(y) * bytesPerRow;
        uint32_t* target = image.row(y);
        for (int x = 0; x < image.width_; ++x, source += 4) {
            // Source bytes are blue, green, red, alpha; alpha is kept from the source.
            target[x] = pack(source[2], source[1], source[0], source[3]);
        }
    }
    return image;
}

RgbImage RgbImage::fromQImage(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbImage result = forOverwrite(rgba.width(), rgba.height());
    for (int y = 0; y < result.height_; ++y) {
        // A pixel's bytes in memory already read red, green, blue, alpha, so each line copies as
        // it is.
        std::memcpy(result.row(y), rgba.constScanLine(y), std::size_t(result.width_) * 4);
    }
    return result;
}

// For a 100 x 50 image, asking (-10, 40, 200, 30) keeps (0, 40, 100, 10).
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

RgbImage RgbImage::resized(int width, int height) const {
    RgbImage result(width, height);
    // An empty source gives a zero-filled image of the asked size.
    if (isEmpty()) {
        return result;
    }
    std::vector<int> columns(result.width_);
    for (int x = 0; x < result.width_; ++x) {
        // 64-bit products keep x * width_ from overflowing; shrinking 4 columns to 3 picks 0, 1,
        // 2, and growing 2 to 4 picks 0, 0, 1, 1.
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
    // JPEG has no alpha, so it is dropped; a failed save leaves the returned bytes empty.
    toQImage().convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", quality);
    return bytes;
}

}  // namespace platform
