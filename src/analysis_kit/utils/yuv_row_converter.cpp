#include "analysis_kit/utils/yuv_row_converter.h"

#include <algorithm>

namespace kit {

namespace {

// On x86 the loops are built twice, for AVX2 and for the baseline, and the loader picks the one
// the processor runs; elsewhere the baseline (NEON on arm64) is the vector code.
#if defined(__x86_64__) && defined(__GNUC__)
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif

// Samples `stride` bytes apart, packed; a constant stride lets the loop become vector code.
template <int stride>
void gather(const uint8_t* __restrict source, int count, uint8_t* __restrict target) {
    for (int i = 0; i < count; ++i) {
        target[i] = source[i * stride];
    }
}

void gather(const uint8_t* source, int stride, int count, uint8_t* target) {
    switch (stride) {
        case 1:
            std::copy_n(source, count, target);
            break;
        case 2:
            gather<2>(source, count, target);
            break;
        default:
            for (int i = 0; i < count; ++i) {
                target[i] = source[std::size_t(i) * stride];
            }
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
                          int count, uint32_t* __restrict out) {
    for (int x = 0; x < count; ++x) {
        out[x] = YuvRowConverter::pixel(y[x], red[x], green[x], blue[x]);
    }
}

}  // namespace

YuvRowConverter::YuvRowConverter(int width)
    : width_(width),
      u_(std::size_t(width) / 2 + std::size_t(width) % 2),
      v_(u_.size()),
      red_(u_.size() * 2),
      green_(u_.size() * 2),
      blue_(u_.size() * 2) {}

void YuvRowConverter::setChromaRow(const uint8_t* u, const uint8_t* v, int pixelStride) {
    const int count = int(u_.size());
    gather(u, pixelStride, count, u_.data());
    gather(v, pixelStride, count, v_.data());
    chromaTerms(u_.data(), v_.data(), count, red_.data(), green_.data(), blue_.data());
}

void YuvRowConverter::convertRow(const uint8_t* y, uint32_t* out) const {
    pixels(y, red_.data(), green_.data(), blue_.data(), width_, out);
}

}  // namespace kit
