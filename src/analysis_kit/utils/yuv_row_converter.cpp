#include "analysis_kit/utils/yuv_row_converter.h"

#include <cstring>

#include "analysis_kit/utils/vector_target.h"

namespace kit {

namespace {

using C = YuvRowConverter;

// Converts `blocks` 2 x 2 blocks: luma pixels 2i and 2i + 1 of both rows take chroma sample i.
using BlockConverter = void (*)(const uint8_t* y0, const uint8_t* y1, const uint8_t* u,
                                const uint8_t* v, int blocks, uint32_t* out0, uint32_t* out1);

void convertBlocks(const uint8_t* __restrict y0, const uint8_t* __restrict y1,
                   const uint8_t* __restrict u, const uint8_t* __restrict v, int blocks,
                   uint32_t* __restrict out0, uint32_t* __restrict out1) {
    for (int i = 0; i < blocks; ++i) {
        const int16_t red = C::redTerm(v[i]);
        const int16_t green = C::greenTerm(u[i], v[i]);
        const int16_t blue = C::blueTerm(u[i]);
        out0[2 * i] = C::pixel(y0[2 * i], red, green, blue);
        out0[2 * i + 1] = C::pixel(y0[2 * i + 1], red, green, blue);
        out1[2 * i] = C::pixel(y1[2 * i], red, green, blue);
        out1[2 * i + 1] = C::pixel(y1[2 * i + 1], red, green, blue);
    }
}

#ifdef KIT_AVX2
// Sixteen blocks at a time in 32-byte vectors, built for AVX2 only: its shuffles keep to 128-bit
// halves, as AVX2's own do.
using U8x16 = uint8_t __attribute__((vector_size(16)));
using U8x32 = uint8_t __attribute__((vector_size(32)));
using I16x16 = int16_t __attribute__((vector_size(32)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
using I32x8 = int32_t __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
using U64x4 = uint64_t __attribute__((vector_size(32)));

// 16 samples as 16-bit lanes, pairs of blocks ordered 0 2 4 6 | 1 3 5 7, so that the in-half
// interleaves below give the pixels of each vector in order.
KIT_AVX2_INLINE I16x16 pairsInterleaved(const uint8_t* bytes) {
    U8x16 samples;
    std::memcpy(&samples, bytes, sizeof samples);
    const U8x32 twice =
        __builtin_shufflevector(samples, samples, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // The high byte of each lane is cleared after.
    const U8x32 pairs =
        __builtin_shufflevector(twice, twice, 0, 0, 1, 1, 4, 4, 5, 5, 8, 8, 9, 9, 12, 12, 13, 13,
                                18, 18, 19, 19, 22, 22, 23, 23, 26, 26, 27, 27, 30, 30, 31, 31);
    return I16x16(U16x16(pairs) & 0xFF);
}

KIT_AVX2_INLINE I16x16 atLeastZero(I16x16 value) {
    return value > 0 ? value : 0;
}

// Green in 32-bit lanes, as greenTerm().
KIT_AVX2_INLINE I32x8 green(U32x8 u, U32x8 v) {
    return ((44 + 91) * 131072 + 65536 - I32x8(u) * 46549 - I32x8(v) * 93604) >> 17;
}

// Green of the 16 blocks of `u` and `v`: the first block of each pair of 16-bit lanes worked out
// in the low halves of 32-bit lanes, the second in the high ones.
KIT_AVX2_INLINE I16x16 greenTerms(I16x16 u, I16x16 v) {
    const I32x8 first = green(U32x8(u) & 0xFFFF, U32x8(v) & 0xFFFF);
    const I32x8 second = green(U32x8(u) >> 16, U32x8(v) >> 16);
    return I16x16((U32x8(first) & 0xFFFF) | U32x8(second) << 16);
}

// The pixel words of 16 blocks: `redGreen` holds a block's red byte and green byte,
// `blueAlpha` its blue and alpha bytes. Blocks 0 1 | 2 3 and 4 5 | 6 7 go to the low words,
// the others to the high ones.
struct Words {
    U32x8 low;
    U32x8 high;
};

KIT_AVX2_INLINE Words pixelWords(U16x16 redGreen, U16x16 blueAlpha) {
    return {U32x8(__builtin_shufflevector(redGreen, blueAlpha, 0, 16, 1, 17, 2, 18, 3, 19, 8, 24, 9,
                                          25, 10, 26, 11, 27)),
            U32x8(__builtin_shufflevector(redGreen, blueAlpha, 4, 20, 5, 21, 6, 22, 7, 23, 12, 28,
                                          13, 29, 14, 30, 15, 31))};
}

// Each block's word twice, for pixels 0 ... 7 of the blocks of `words`, respectively 8 ... 15.
KIT_AVX2_INLINE U8x32 firstPixels(U32x8 words) {
    return U8x32(__builtin_shufflevector(words, words, 0, 0, 1, 1, 4, 4, 5, 5));
}
KIT_AVX2_INLINE U8x32 secondPixels(U32x8 words) {
    return U8x32(__builtin_shufflevector(words, words, 2, 2, 3, 3, 6, 6, 7, 7));
}

KIT_AVX2_INLINE U16x16 bytePairs(I16x16 low, I16x16 high) {
    return (U16x16(low) & 0xFF) | U16x16(high) << 8;
}

// 8 pixels of a luma row: each luma byte in the four bytes of its pixel, then byte x of the
// pixel is min(max(luma, floor[x]), ceiling[x]) + term[x], modulo 256. For a positive term the
// floor is 0 and the ceiling 255 - term, for a negative one the floor is -term and the ceiling
// 255, so the sum is the luma plus the term clamped to 0 ... 255. The alpha byte has floor and
// ceiling 0 and term 255.
KIT_AVX2_INLINE void eightPixels(const uint8_t* y, U8x32 term, U8x32 floor, U8x32 ceiling,
                                 uint32_t* out) {
    uint64_t eight;
    std::memcpy(&eight, y, sizeof eight);
    const auto lumas = U8x32(U64x4{eight, eight, eight, eight});
    const U8x32 spread =
        __builtin_shufflevector(lumas, lumas, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 20,
                                20, 20, 20, 21, 21, 21, 21, 22, 22, 22, 22, 23, 23, 23, 23);
    const U8x32 floored = spread > floor ? spread : floor;
    const U8x32 pixels = (floored < ceiling ? floored : ceiling) + term;
    std::memcpy(out, &pixels, sizeof pixels);
}

// Pixels 8q ... 8q + 7 of both rows, whose words are given.
KIT_AVX2_INLINE void eightPixelsOfBoth(const uint8_t* y0, const uint8_t* y1, int q, U8x32 term,
                                       U8x32 floor, uint32_t* out0, uint32_t* out1) {
    const U8x32 ceiling = ~(term + floor);
    eightPixels(y0 + 8 * q, term, floor, ceiling, out0 + 8 * q);
    eightPixels(y1 + 8 * q, term, floor, ceiling, out1 + 8 * q);
}

KIT_AVX2 void convertBlocksAvx2(const uint8_t* __restrict y0, const uint8_t* __restrict y1,
                                const uint8_t* __restrict u, const uint8_t* __restrict v,
                                int blocks, uint32_t* __restrict out0, uint32_t* __restrict out1) {
    int i = 0;
    for (; i + 16 <= blocks; i += 16) {
        const I16x16 uu = pairsInterleaved(u + i);
        const I16x16 vv = pairsInterleaved(v + i);
        const I16x16 red = vv + ((vv * 103 + 128) >> 8) - 179;
        const I16x16 blue = uu + uu + ((256 - uu * 117) >> 9) - 227;
        const I16x16 green = greenTerms(uu, vv);
        const I16x16 zero{};
        const Words term = pixelWords(bytePairs(red, green), bytePairs(blue, zero - 1));
        const Words floor = pixelWords(bytePairs(atLeastZero(-red), atLeastZero(-green)),
                                       bytePairs(atLeastZero(-blue), zero));
        // A quarter at a time, so that its words stay in registers.
        const uint8_t* first = y0 + 2 * i;
        const uint8_t* second = y1 + 2 * i;
        uint32_t* target0 = out0 + 2 * i;
        uint32_t* target1 = out1 + 2 * i;
        eightPixelsOfBoth(first, second, 0, firstPixels(term.low), firstPixels(floor.low), target0,
                          target1);
        eightPixelsOfBoth(first, second, 1, secondPixels(term.low), secondPixels(floor.low),
                          target0, target1);
        eightPixelsOfBoth(first, second, 2, firstPixels(term.high), firstPixels(floor.high),
                          target0, target1);
        eightPixelsOfBoth(first, second, 3, secondPixels(term.high), secondPixels(floor.high),
                          target0, target1);
    }
    convertBlocks(y0 + 2 * i, y1 + 2 * i, u + i, v + i, blocks - i, out0 + 2 * i, out1 + 2 * i);
}
#endif

BlockConverter blockConverter() {
#ifdef KIT_AVX2
    if (VectorTarget::hasAvx2()) {
        return convertBlocksAvx2;
    }
#endif
    return convertBlocks;
}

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

uint32_t pixelOf(const uint8_t* y, const uint8_t* u, const uint8_t* v) {
    return C::pixel(*y, C::redTerm(*v), C::greenTerm(*u, *v), C::blueTerm(*u));
}

}  // namespace

YuvRowConverter::YuvRowConverter(int width)
    : uSamples_(std::size_t(width) / 2 + 1), vSamples_(uSamples_.size()), spareRow_(width) {}

void YuvRowConverter::setChromaRow(const uint8_t* u, const uint8_t* v, int pixelStride, int count) {
    u_ = u;
    v_ = v;
    if (pixelStride != 1) {
        gather(u, pixelStride, count, uSamples_.data());
        gather(v, pixelStride, count, vSamples_.data());
        u_ = uSamples_.data();
        v_ = vSamples_.data();
    }
}

void YuvRowConverter::convertRows(const uint8_t* y0, const uint8_t* y1, int phase, int count,
                                  uint32_t* out0, uint32_t* out1) {
    if (count <= 0) {
        return;
    }
    if (!y1) {
        y1 = y0;
        out1 = spareRow_.data();
    }
    const uint8_t* u = u_;
    const uint8_t* v = v_;
    // A row that starts inside a block: its first pixel alone.
    if (phase == 1) {
        out0[0] = pixelOf(y0, u, v);
        out1[0] = pixelOf(y1, u, v);
        ++y0, ++y1, ++u, ++v, ++out0, ++out1;
        --count;
    }
    const int blocks = count / 2;
    static const BlockConverter convert = blockConverter();
    convert(y0, y1, u, v, blocks, out0, out1);
    if (count % 2 == 1) {
        out0[count - 1] = pixelOf(y0 + count - 1, u + blocks, v + blocks);
        out1[count - 1] = pixelOf(y1 + count - 1, u + blocks, v + blocks);
    }
}

}  // namespace kit
