#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kit {

// YUV 4:2:0 to packed pixels, the two luma rows of a chroma row at once. The products of the
// conversion are exact in double precision (their divisors are powers of two), so rounding half
// away from zero equals the integer sum with half the divisor added, shifted down; a negative
// sum clamps to 0 either way. Each chroma term is worked out once per 2 x 2 block and added to
// the four lumas, the sums clamped to a byte. On x86 processors with AVX2 the blocks go sixteen at
// a time through vector instructions; elsewhere a plain loop that the compiler vectorises.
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
    // chroma and 2 for interleaved. Planar samples are read in place until the next call.
    void setChromaRow(const uint8_t* u, const uint8_t* v, int pixelStride, int count);
    // `count` pixels of the luma rows `y0` and `y1` with the chroma row last set, written to
    // `out0` and `out1`; with `y1` null only the first row. Pixel x takes chroma sample
    // (x + phase) / 2, so rows that start on the second pixel of a block have phase 1.
    void convertRows(const uint8_t* y0, const uint8_t* y1, int phase, int count, uint32_t* out0,
                     uint32_t* out1);

private:
    std::vector<uint8_t> uSamples_;
    std::vector<uint8_t> vSamples_;
    const uint8_t* u_ = nullptr;
    const uint8_t* v_ = nullptr;
    // Where the second row goes when there is none.
    std::vector<uint32_t> spareRow_;
};

}  // namespace kit
