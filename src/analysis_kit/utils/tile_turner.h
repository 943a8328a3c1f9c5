#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Reads a block of a plane along a grid that may be turned by quarter turns or mirrored, into
// packed rows: target row r, column c takes the sample at source + c * columnStep + r * rowStep.
// A step of +-1 byte along the rows or the columns keeps the read cache-friendly: rows are
// copied, columns are turned 16 x 16 samples at a time in vector registers.
class TileTurner {
public:
    static void turnBytes(const uint8_t* source, std::ptrdiff_t columnStep, std::ptrdiff_t rowStep,
                          int columns, int rows, uint8_t* target, std::ptrdiff_t targetStride);
    // The same over BGRA pixels (steps in bytes), written as RGB image pixels.
    static void turnBgra(const uint8_t* source, std::ptrdiff_t columnStep, std::ptrdiff_t rowStep,
                         int columns, int rows, uint32_t* target, std::ptrdiff_t targetStride);
};

}  // namespace kit
