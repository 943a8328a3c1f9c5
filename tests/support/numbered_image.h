#pragma once

#include "platform/image/rgb_image.h"

// Pixels numbered 1, 2, 3 ... row by row, so that every position is recognisable.
class NumberedImage {
public:
    static platform::RgbImage of(int width, int height);
};
