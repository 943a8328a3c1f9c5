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

RgbImage RgbImage::fromBgra(const uint8_t* bytes, int width, int height, int bytesPerRow) {
    RgbImage image(width, height);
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
    RgbImage result(rgba.width(), rgba.height());
    for (int y = 0; y < result.height_; ++y) {
        std::memcpy(result.row(y), rgba.constScanLine(y), std::size_t(result.width_) * 4);
    }
    return result;
}

RgbImage RgbImage::cropped(int x, int y, int width, int height) const {
    if (isEmpty()) {
        return {};
    }
    const int left = std::clamp(x, 0, width_ - 1);
    const int top = std::clamp(y, 0, height_ - 1);
    const int w = std::clamp(width, 0, width_ - left);
    const int h = std::clamp(height, 0, height_ - top);
    RgbImage result(w, h);
    for (int row = 0; row < h; ++row) {
        std::copy_n(this->row(top + row) + left, w, result.row(row));
    }
    return result;
}

RgbImage RgbImage::rotated(int degrees) const {
    if (degrees % 90 != 0) {
        throw std::invalid_argument("images turn by multiples of 90 degrees");
    }
    const int turns = ((degrees / 90) % 4 + 4) % 4;
    if (turns == 0) {
        return *this;
    }
    const bool swap = turns % 2 == 1;
    RgbImage result(swap ? height_ : width_, swap ? width_ : height_);
    // Walk the target row by row so that writes stay sequential.
    for (int ty = 0; ty < result.height_; ++ty) {
        uint32_t* target = result.row(ty);
        for (int tx = 0; tx < result.width_; ++tx) {
            int sx = 0;
            int sy = 0;
            switch (turns) {
                case 1:  // target (tx, ty) comes from source (ty, h - 1 - tx)
                    sx = ty;
                    sy = height_ - 1 - tx;
                    break;
                case 2:
                    sx = width_ - 1 - tx;
                    sy = height_ - 1 - ty;
                    break;
                default:
                    sx = width_ - 1 - ty;
                    sy = tx;
                    break;
            }
            target[tx] = pixel(sx, sy);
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
