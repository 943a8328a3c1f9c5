#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/image/uninitialised_allocator.h"

namespace platform {

// An image of 32-bit pixels, row by row from the top-left. A pixel holds alpha in bits 24-31,
// blue in 16-23, green in 8-15 and red in 0-7, so in memory its bytes read red, green, blue,
// alpha (QImage::Format_RGBA8888).
class RgbImage {
public:
    using Pixels = std::vector<uint32_t, UninitialisedAllocator<uint32_t>>;

    RgbImage() = default;
    // Every pixel starts as 0 (transparent black).
    RgbImage(int width, int height);

    static uint32_t pack(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return uint32_t(alpha) << 24 | uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
    }
    static uint8_t red(uint32_t pixel) { return pixel & 0xff; }
    static uint8_t green(uint32_t pixel) { return (pixel >> 8) & 0xff; }
    static uint8_t blue(uint32_t pixel) { return (pixel >> 16) & 0xff; }
    static uint8_t alpha(uint32_t pixel) { return pixel >> 24; }

    // Rows of `bytesPerRow` bytes (padding allowed), four bytes a pixel: blue, green, red, alpha.
    static RgbImage fromBgra(const uint8_t* bytes, int width, int height, int bytesPerRow);
    static RgbImage fromQImage(const QImage& image);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void setPixel(int x, int y, uint32_t value) { pixels_[std::size_t(y) * width_ + x] = value; }
    uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
    const Pixels& pixels() const { return pixels_; }

    // Left and top are held inside the image; a width or height reaching past the right or
    // bottom edge is cut there.
    RgbImage cropped(int x, int y, int width, int height) const;
    // The part of `asked` that cropped() keeps from an image of this size.
    static QRect cropBounds(int width, int height, const QRect& asked);

    // An image whose pixels are all written at once by `write`, row after row from the top.
    static RgbImage written(int width, int height,
                            const std::function<void(uint32_t* pixels)>& write);
    // Nearest-neighbour sampling.
    RgbImage resized(int width, int height) const;

    QImage toQImage() const;
    QByteArray encodeJpeg(int quality = 100) const;

    bool operator==(const RgbImage&) const = default;

private:
    // Pixels left unset, for images that are written whole at once.
    static RgbImage forOverwrite(int width, int height);

    int width_ = 0;
    int height_ = 0;
    Pixels pixels_;
};

}  // namespace platform
