#include "analysis_kit/utils/yuv_row_converter.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KIT_AVX2 1
#endif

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
#define AVX2 __attribute__((target("avx2"), always_inline)) inline

// The terms of 16 blocks as 16-bit lanes, pairs of blocks ordered 0 2 4 6 | 1 3 5 7, so that
// the in-lane unpacks below give the pixels of each vector in order.
AVX2 __m256i pairsInterleaved(__m256i terms) {
    return _mm256_permutevar8x32_epi32(terms, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
}

AVX2 __m256i samples(const uint8_t* bytes) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// Green of 8 blocks in 32-bit lanes.
AVX2 __m256i green8(const uint8_t* u, const uint8_t* v) {
    const __m256i u32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u)));
    const __m256i v32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v)));
    const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(u32, _mm256_set1_epi32(46549)),
                                         _mm256_mullo_epi32(v32, _mm256_set1_epi32(93604)));
    return _mm256_srai_epi32(_mm256_sub_epi32(_mm256_set1_epi32((44 + 91) * 131072 + 65536), sum),
                             17);
}

// Red, green, blue and alpha bytes of each block's pixel word, each word twice, for 32 pixels:
// `red` x 16 bytes interleaved with `green` as `redGreen`, blue with alpha as `blueAlpha`.
AVX2 void pixelWords(__m256i redGreen, __m256i blueAlpha, __m256i* words) {
    const __m256i redBlue = _mm256_unpacklo_epi8(redGreen, blueAlpha);
    const __m256i greenAlpha = _mm256_unpackhi_epi8(redGreen, blueAlpha);
    const __m256i first = _mm256_unpacklo_epi8(redBlue, greenAlpha);
    const __m256i second = _mm256_unpackhi_epi8(redBlue, greenAlpha);
    words[0] = _mm256_unpacklo_epi32(first, first);
    words[1] = _mm256_unpackhi_epi32(first, first);
    words[2] = _mm256_unpacklo_epi32(second, second);
    words[3] = _mm256_unpackhi_epi32(second, second);
}

// 32 pixels of a luma row: each luma byte in the three colour bytes of its pixel, the chroma
// term added and subtracted with saturation, which clamps to 0 ... 255.
AVX2 void pixelRow(const uint8_t* y, const __m256i* add, const __m256i* subtract, uint32_t* out) {
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4,
                                            4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    for (int q = 0; q < 4; ++q) {
        const __m256i luma =
            _mm256_broadcastq_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + 8 * q)));
        const __m256i sum = _mm256_adds_epu8(_mm256_shuffle_epi8(luma, spread), add[q]);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * q),
                            _mm256_subs_epu8(sum, subtract[q]));
    }
}

__attribute__((target("avx2"))) void convertBlocksAvx2(
    const uint8_t* __restrict y0, const uint8_t* __restrict y1, const uint8_t* __restrict u,
    const uint8_t* __restrict v, int blocks, uint32_t* __restrict out0, uint32_t* __restrict out1) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 16 <= blocks; i += 16) {
        const __m256i uu = pairsInterleaved(samples(u + i));
        const __m256i vv = pairsInterleaved(samples(v + i));
        const __m256i red = _mm256_sub_epi16(
            _mm256_add_epi16(vv, _mm256_srai_epi16(_mm256_add_epi16(_mm256_mullo_epi16(
                                                                        vv, _mm256_set1_epi16(103)),
                                                                    _mm256_set1_epi16(128)),
                                                   8)),
            _mm256_set1_epi16(179));
        const __m256i blue = _mm256_sub_epi16(
            _mm256_add_epi16(
                _mm256_add_epi16(uu, uu),
                _mm256_srai_epi16(_mm256_sub_epi16(_mm256_set1_epi16(256),
                                                   _mm256_mullo_epi16(uu, _mm256_set1_epi16(117))),
                                  9)),
            _mm256_set1_epi16(227));
        // Packing 32-bit lanes leaves pairs 0 1 4 5 | 2 3 6 7.
        const __m256i green = _mm256_permutevar8x32_epi32(
            _mm256_packs_epi32(green8(u + i, v + i), green8(u + i + 8, v + i + 8)),
            _mm256_setr_epi32(0, 4, 2, 6, 1, 5, 3, 7));
        // A positive term is added, a negative one subtracted; packing saturates each to a byte.
        __m256i add[4];
        __m256i subtract[4];
        pixelWords(_mm256_packus_epi16(red, green),
                   _mm256_packus_epi16(blue, _mm256_set1_epi16(255)), add);
        pixelWords(_mm256_packus_epi16(_mm256_sub_epi16(zero, red), _mm256_sub_epi16(zero, green)),
                   _mm256_packus_epi16(_mm256_sub_epi16(zero, blue), zero), subtract);
        pixelRow(y0 + 2 * i, add, subtract, out0 + 2 * i);
        pixelRow(y1 + 2 * i, add, subtract, out1 + 2 * i);
    }
    convertBlocks(y0 + 2 * i, y1 + 2 * i, u + i, v + i, blocks - i, out0 + 2 * i, out1 + 2 * i);
}
#endif

BlockConverter blockConverter() {
#ifdef KIT_AVX2
    // Run before the library's own constructors may have looked at the processor.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return convertBlocksAvx2;
    }
#endif
    return convertBlocks;
}

const BlockConverter kConvertBlocks = blockConverter();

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
    kConvertBlocks(y0, y1, u, v, blocks, out0, out1);
    if (count % 2 == 1) {
        out0[count - 1] = pixelOf(y0 + count - 1, u + blocks, v + blocks);
        out1[count - 1] = pixelOf(y1 + count - 1, u + blocks, v + blocks);
    }
}

}  // namespace kit
