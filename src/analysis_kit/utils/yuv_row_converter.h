#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kit {

// YUV 4:2:0 to packed pixels a row at a time, in plain integer loops that the compiler turns
// into vector code. The products of the conversion are exact in double precision (their
// divisors are powers of two), so rounding half away from zero equals the integer sum with half
// the divisor added, shifted down; a negative sum clamps to 0 either way. Each chroma term is
// worked out once per 2 x 2 block and then added to the luma in 16-bit lanes.
class YuvRowConverter {
public:
    // Rows of up to `width` pixels.
    explicit YuvRowConverter(int width);

    // The chroma parts of red, green and blue, rounded: red = clamp(y + redTerm(v)) and so on.
    // Red is y + v x 1436 / 1024 - 179, i.e. y + floor((1436 v - 182784) / 1024), and blue
    // y + floor((1814 u - 231936) / 1024); both are rewritten so that no step leaves 16 bits.
    static int16_t redTerm(int16_t v) { return int16_t(v + ((103 * v + 128) >> 8) - 179); }
    static int16_t blueTerm(int16_t u) { return int16_t(2 * u + ((256 - 117 * u) >> 9) - 227); }
    // Green is y - u x 46549 / 131072 + 44 - v x 93604 / 131072 + 91; its sum needs 32 bits.
    static int16_t greenTerm(int16_t u, int16_t v) {
        return int16_t(((44 + 91) * 131072 + 65536 - 46549 * u - 93604 * v) >> 17);
    }
    static uint32_t pixel(int16_t y, int16_t red, int16_t green, int16_t blue) {
        return 0xFF000000u | uint32_t(clampByte(int16_t(y + blue))) << 16 |
               uint32_t(clampByte(int16_t(y + green))) << 8 | clampByte(int16_t(y + red));
    }
    // Luma plus a chroma term lies within -227 ... 434.
    static uint16_t clampByte(int16_t value) {
        return uint16_t(std::min<int16_t>(std::max<int16_t>(value, 0), 255));
    }

    // Takes `count` chroma samples that the next rows share; `pixelStride` is 1 for planar
    // chroma and 2 for interleaved.
    void setChromaRow(const uint8_t* u, const uint8_t* v, int pixelStride, int count);
    // `count` pixels of luma with the chroma row last set; pixel x takes chroma sample
    // (x + phase) / 2, so a row that starts on the second pixel of a block has phase 1.
    void convertRow(const uint8_t* y, int phase, int count, uint32_t* out) const;

private:
    std::vector<uint8_t> u_;
    std::vector<uint8_t> v_;
    // The chroma terms of every pixel of the row, each block's value twice.
    std::vector<int16_t> red_;
    std::vector<int16_t> green_;
    std::vector<int16_t> blue_;
};

}  // namespace kit
