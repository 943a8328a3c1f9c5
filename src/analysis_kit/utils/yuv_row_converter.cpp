#include "analysis_kit/utils/yuv_row_converter.h"

#include "analysis_kit/utils/vector_clones.h"

namespace kit {

namespace {

// Half a pixel: the pixel words are written as two 16-bit halves, red and green below, blue and
// alpha above, which the compiler interleaves with vector unpacks.
using HalfPixel = uint16_t __attribute__((may_alias));

// Samples `stride` bytes apart, packed; a constant stride lets the loop become vector code.
template <int stride>
void gather(const uint8_t* __restrict source, int count, uint8_t* __restrict target) {
    for (int i = 0; i < count; ++i) {
        target[i] = source[i * stride];
    }
}

void gather(const uint8_t* source, int stride, int count, uint8_t* target) {
    if (stride == 2) {
        gather<2>(source, count, target);
        return;
    }
    for (int i = 0; i < count; ++i) {
        target[i] = source[std::size_t(i) * stride];
    }
}

VECTOR_CLONES void chromaTerms(const uint8_t* __restrict u, const uint8_t* __restrict v, int count,
                               int16_t* __restrict red, int16_t* __restrict green,
                               int16_t* __restrict blue) {
    for (int i = 0; i < count; ++i) {
        const int16_t r = YuvRowConverter::redTerm(v[i]);
        const int16_t g = YuvRowConverter::greenTerm(u[i], v[i]);
        const int16_t b = YuvRowConverter::blueTerm(u[i]);
        red[2 * i] = red[2 * i + 1] = r;
        green[2 * i] = green[2 * i + 1] = g;
        blue[2 * i] = blue[2 * i + 1] = b;
    }
}

VECTOR_CLONES void pixels(const uint8_t* __restrict y, const int16_t* __restrict red,
                          const int16_t* __restrict green, const int16_t* __restrict blue,
                          int count, HalfPixel* __restrict out) {
    using C = YuvRowConverter;
    for (int x = 0; x < count; ++x) {
        const int16_t luma = y[x];
        out[2 * x] = uint16_t(C::clampByte(int16_t(luma + red[x])) |
                              C::clampByte(int16_t(luma + green[x])) << 8);
        out[2 * x + 1] = uint16_t(C::clampByte(int16_t(luma + blue[x])) | 0xFF00);
    }
}

}  // namespace

YuvRowConverter::YuvRowConverter(int width)
    : u_(std::size_t(width) / 2 + 1),
      v_(u_.size()),
      red_(u_.size() * 2),
      green_(u_.size() * 2),
      blue_(u_.size() * 2) {}

void YuvRowConverter::setChromaRow(const uint8_t* u, const uint8_t* v, int pixelStride, int count) {
    if (pixelStride != 1) {
        gather(u, pixelStride, count, u_.data());
        gather(v, pixelStride, count, v_.data());
        u = u_.data();
        v = v_.data();
    }
    chromaTerms(u, v, count, red_.data(), green_.data(), blue_.data());
}

void YuvRowConverter::convertRow(const uint8_t* y, int phase, int count, uint32_t* out) const {
    pixels(y, red_.data() + phase, green_.data() + phase, blue_.data() + phase, count,
           reinterpret_cast<HalfPixel*>(out));
}

}  // namespace kit
