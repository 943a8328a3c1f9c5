#pragma once

#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/camera/camera_image.h"
#include "platform/image/rgb_image.h"

namespace kit {

// A camera frame whose planes have been checked to hold every sample they are read at, seen
// turned clockwise by quarter turns. Any rectangle of the turned image is converted straight
// from the planes, in tiles that stay in the cache, so that a caller that keeps only part of the
// frame converts only that part.
class UprightFrame {
public:
    // Nothing for a frame of another format, or one whose planes cannot be read.
    static std::optional<UprightFrame> of(const platform::CameraImage& frame, int quarterTurns);
    // The frame read as YUV 4:2:0, respectively BGRA 8888, whatever its format group says.
    static std::optional<UprightFrame> ofYuv(const platform::CameraImage& frame, int quarterTurns);
    static std::optional<UprightFrame> ofBgra(const platform::CameraImage& frame, int quarterTurns);

    // The size of the turned image.
    QSize size() const;
    // The pixels of `rect`, which lies inside the turned image.
    platform::RgbImage region(const QRect& rect) const;

private:
    struct Plane {
        const uint8_t* bytes = nullptr;
        int rowStride = 0;
        int pixelStride = 1;
    };
    // A point of the source frame, or a step across it.
    struct Point {
        int x = 0;
        int y = 0;
    };

    void turn(int quarterTurns);

    Point sourceOf(int x, int y) const;
    std::ptrdiff_t offset(const Plane& plane, Point point) const;
    void convertYuvRows(const QRect& rect, uint32_t* out) const;
    void convertYuvTiles(const QRect& rect, uint32_t* out) const;
    void turnChroma(const Plane& plane, Point chroma, int blocks, int blockRows,
                    std::vector<uint8_t>& planar, uint8_t* target) const;
    void convertBgra(const QRect& rect, uint32_t* out) const;

    // A BGRA frame's pixels are in `bgra_`, a YUV frame's planes in `luma_`, `u_` and `v_`.
    bool isBgra_ = false;
    Plane bgra_;
    Plane luma_;
    Plane u_;
    Plane v_;
    // Source size.
    int width_ = 0;
    int height_ = 0;
    int quarterTurns_ = 0;
    // Turned pixel (x, y) is source pixel origin_ + x * across_ + y * down_.
    Point origin_;
    Point across_{1, 0};
    Point down_{0, 1};
    // Turned pixel (x, y) takes the chroma sample of turned block ((x + phaseX_) / 2,
    // (y + phaseY_) / 2): a turn can make the first block of a row or column a single pixel.
    int phaseX_ = 0;
    int phaseY_ = 0;
};

}  // namespace kit
