/*
 * Builds an image whose pixel values count up from 1 in row order.
 */
#include "support/numbered_image.h"

platform::RgbImage NumberedImage::of(int width, int height) {
    platform::RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With width 4, pixel (1, 2) gets 2*4+1+1 = 10; starting at 1 means no pixel is ever
            // 0.
            image.setPixel(x, y, uint32_t(y * width + x + 1));
        }
    }
    return image;
}
