#pragma once

#include <cstdint>
#include <functional>

#include "platform/camera/camera_image.h"

// Camera frames of a known content, laid out in memory as cameras hand them over, for the tests
// and the benchmarks.
namespace camera_frames {

// The byte at column x, row y of a plane, in the plane's own samples (chroma at half size).
using Sample = std::function<uint8_t(int x, int y)>;
// The pixel at column x, row y, packed as platform::RgbImage packs one.
using Pixel = std::function<uint32_t(int x, int y)>;

// Bytes a camera adds after each row of a plane, and what they hold.
struct Padding {
    int bytes = 0;
    char fill = 0;
};

struct Yuv {
    Sample luma;
    Sample u;
    Sample v;
    Padding lumaPadding;
    Padding chromaPadding;
    // Android's camera leaves the size of the chroma planes out.
    bool chromaSizes = true;
};

// Samples that change from pixel to pixel, shifted by `seed`, for a frame whose content only
// has to be busy: the benchmarks' frames. `width` is the frame's; chroma planes come sizeless.
Yuv busyContent(int width, int seed = 0);

// YUV 4:2:0 in three planes, a byte a sample.
platform::CameraImage yuv420(int width, int height, const Yuv& content);

// YUV 4:2:0 with U and V interleaved (NV12) as Android hands it: two views of one buffer, V one
// byte later, each a byte short of the full row at the end.
platform::CameraImage nv12(int width, int height, const Yuv& content);

// BGRA 8888 in one plane.
platform::CameraImage bgra(int width, int height, const Pixel& pixel, Padding padding = {});

// One opaque colour all over.
platform::CameraImage solidBgra(int width, int height, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace camera_frames
