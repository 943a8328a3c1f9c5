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
    return rotatedFromRows(width_, height_, degrees, [this](int firstRow, int rows, uint32_t* out) {
        std::copy_n(row(firstRow), std::size_t(rows) * width_, out);
    });
}

RgbImage RgbImage::rotatedFromRows(int width, int height, int degrees, const RowSource& rows) {
    if (degrees % 90 != 0) {
        throw std::invalid_argument("images turn by multiples of 90 degrees");
    }
    const int turns = ((degrees / 90) % 4 + 4) % 4;
    if (turns == 0) {
        RgbImage result(width, height);
        if (!result.isEmpty()) {
            rows(0, height, result.row(0));
        }
        return result;
    }
    const bool quarter = turns % 2 == 1;
    RgbImage result(quarter ? height : width, quarter ? width : height);
    // Strips of source rows small enough to stay in the cache while they are written out.
    constexpr int kStrip = 32;
    std::vector<uint32_t> strip(std::size_t(kStrip) * std::max(width, 0));
    for (int first = 0; first < height; first += kStrip) {
        const int count = std::min(kStrip, height - first);
        rows(first, count, strip.data());
        for (int bx = 0; bx < width; bx += kStrip) {
            const int endX = std::min(bx + kStrip, width);
            for (int i = 0; i < count; ++i) {
                const int y = first + i;
                const uint32_t* source = strip.data() + std::size_t(i) * width;
                for (int x = bx; x < endX; ++x) {
                    // Clockwise (x, y) lands at (height - 1 - y, x); half a turn at
                    // (width - 1 - x, height - 1 - y); counter-clockwise at (y, width - 1 - x).
                    switch (turns) {
                        case 1:
                            result.row(x)[height - 1 - y] = source[x];
                            break;
                        case 2:
                            result.row(height - 1 - y)[width - 1 - x] = source[x];
                            break;
                        default:
                            result.row(width - 1 - x)[y] = source[x];
                            break;
                    }
                }
            }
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
