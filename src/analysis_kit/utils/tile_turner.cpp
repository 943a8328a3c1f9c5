#include "analysis_kit/utils/tile_turner.h"

#include <cstring>

#include "analysis_kit/utils/vector_target.h"

namespace kit {

namespace {

// Sixteen bytes in one vector register: the compiler maps the shuffles to the unpack
// instructions of the target (SSE2 or NEON).
using Bytes16 = uint8_t __attribute__((vector_size(16)));
constexpr int kBlock = 16;

// One round of the perfect shuffle: row i meets row i + 8, their bytes interleaved. Four rounds
// turn a 16 x 16 block about its diagonal.
void shuffleRound(const Bytes16* in, Bytes16* out) {
    for (int i = 0; i < kBlock / 2; ++i) {
        out[2 * i] = __builtin_shufflevector(in[i], in[i + 8], 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5,
                                             21, 6, 22, 7, 23);
        out[2 * i + 1] = __builtin_shufflevector(in[i], in[i + 8], 8, 24, 9, 25, 10, 26, 11, 27, 12,
                                                 28, 13, 29, 14, 30, 15, 31);
    }
}

// Block rows come from `lines`: line c holds the 16 samples of target column c in target row
// order, or in reverse order when `reversed`.
void turnBlock(const uint8_t* const* lines, bool reversed, uint8_t* target,
               std::ptrdiff_t targetStride) {
    Bytes16 a[kBlock];
    Bytes16 b[kBlock];
    for (int c = 0; c < kBlock; ++c) {
        std::memcpy(&a[c], lines[c], kBlock);
    }
    shuffleRound(a, b);
    shuffleRound(b, a);
    shuffleRound(a, b);
    shuffleRound(b, a);
    for (int k = 0; k < kBlock; ++k) {
        const int row = reversed ? kBlock - 1 - k : k;
        std::memcpy(target + row * targetStride, &a[k], kBlock);
    }
}

void turnSamples(const uint8_t* source, std::ptrdiff_t columnStep, std::ptrdiff_t rowStep,
                 int columns, int rows, uint8_t* target, std::ptrdiff_t targetStride) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            target[r * targetStride + c] = source[c * columnStep + r * rowStep];
        }
    }
}

// Columns of the source become rows: rowStep is +1 or -1.
void turnColumns(const uint8_t* source, std::ptrdiff_t columnStep, std::ptrdiff_t rowStep,
                 int columns, int rows, uint8_t* target, std::ptrdiff_t targetStride) {
    const bool reversed = rowStep < 0;
    const int fullRows = rows - rows % kBlock;
    const int fullColumns = columns - columns % kBlock;
    const uint8_t* lines[kBlock];
    for (int r = 0; r < fullRows; r += kBlock) {
        // The lowest address of the 16 samples of each column.
        const std::ptrdiff_t first = reversed ? -(r + kBlock - 1) : r;
        for (int c = 0; c < fullColumns; c += kBlock) {
            for (int i = 0; i < kBlock; ++i) {
                lines[i] = source + (c + i) * columnStep + first;
            }
            turnBlock(lines, reversed, target + r * targetStride + c, targetStride);
        }
    }
    turnSamples(source + fullColumns * columnStep, columnStep, rowStep, columns - fullColumns,
                fullRows, target + fullColumns, targetStride);
    turnSamples(source + fullRows * rowStep, columnStep, rowStep, columns, rows - fullRows,
                target + fullRows * targetStride, targetStride);
}

// The row loops, written for the vectoriser.
using Row = void (*)(const uint8_t* source, int count, void* target);

[[gnu::always_inline]] inline void copyReversed(const uint8_t* __restrict source, int count,
                                                void* target) {
    auto* __restrict bytes = static_cast<uint8_t*>(target);
    for (int c = 0; c < count; ++c) {
        bytes[c] = source[-c];
    }
}

[[gnu::always_inline]] inline void gatherPairs(const uint8_t* __restrict source, int count,
                                               void* target) {
    auto* __restrict bytes = static_cast<uint8_t*>(target);
    for (int c = 0; c < count; ++c) {
        bytes[c] = source[2 * c];
    }
}

// Blue and red change places; green and alpha stay.
uint32_t fromBgra(uint32_t bgra) {
    return (bgra & 0xFF00FF00u) | (bgra >> 16 & 0xFFu) | (bgra & 0xFFu) << 16;
}

[[gnu::always_inline]] inline void bgraRow(const uint8_t* __restrict source, int count,
                                           void* target) {
    auto* __restrict pixels = static_cast<uint32_t*>(target);
    for (int c = 0; c < count; ++c) {
        uint32_t value;
        std::memcpy(&value, source + 4 * c, 4);
        pixels[c] = fromBgra(value);
    }
}

template <Row row>
void baseline(const uint8_t* source, int count, void* target) {
    row(source, count, target);
}

#ifdef KIT_AVX2
template <Row row>
KIT_AVX2 void avx2(const uint8_t* source, int count, void* target) {
    row(source, count, target);
}
#endif

// The row loop built for AVX2 where the processor runs it, else for the baseline.
template <Row row>
void runRow(const uint8_t* source, int count, void* target) {
#ifdef KIT_AVX2
    static const Row built = VectorTarget::hasAvx2() ? avx2<row> : baseline<row>;
#else
    static const Row built = baseline<row>;
#endif
    built(source, count, target);
}

}  // namespace

void TileTurner::turnBytes(const uint8_t* source, std::ptrdiff_t columnStep, std::ptrdiff_t rowStep,
                           int columns, int rows, uint8_t* target, std::ptrdiff_t targetStride) {
    if (columns <= 0 || rows <= 0) {
        return;
    }
    if (columnStep == 1 || columnStep == -1 || columnStep == 2) {
        for (int r = 0; r < rows; ++r, source += rowStep, target += targetStride) {
            if (columnStep == 1) {
                std::memcpy(target, source, std::size_t(columns));
            } else if (columnStep == -1) {
                runRow<copyReversed>(source, columns, target);
            } else {
                runRow<gatherPairs>(source, columns, target);
            }
        }
        return;
    }
    if (rowStep == 1 || rowStep == -1) {
        turnColumns(source, columnStep, rowStep, columns, rows, target, targetStride);
        return;
    }
    turnSamples(source, columnStep, rowStep, columns, rows, target, targetStride);
}

void TileTurner::turnBgra(const uint8_t* source, std::ptrdiff_t columnStep, std::ptrdiff_t rowStep,
                          int columns, int rows, uint32_t* target, std::ptrdiff_t targetStride) {
    for (int r = 0; r < rows; ++r, source += rowStep, target += targetStride) {
        if (columnStep == 4) {
            runRow<bgraRow>(source, columns, target);
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            uint32_t value;
            std::memcpy(&value, source + c * columnStep, 4);
            target[c] = fromBgra(value);
        }
    }
}

}  // namespace kit
