#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace platform {

// How the camera lays out a frame's bytes.
enum class ImageFormatGroup { Unknown, Yuv420, Bgra8888, Jpeg, Nv21 };

// One plane of a camera frame: its bytes and how they are laid out.
struct Plane {
    QByteArray bytes;
    // Distance in bytes from one row to the next, padding included.
    int bytesPerRow = 0;
    std::optional<int> bytesPerPixel;
    std::optional<int> width;
    std::optional<int> height;
};

// A preview frame as the camera streams it. YUV 4:2:0 frames have three planes (Y, U, V),
// BGRA 8888 frames one.
struct CameraImage {
    ImageFormatGroup format = ImageFormatGroup::Unknown;
    int width = 0;
    int height = 0;
    std::vector<Plane> planes;
};

}  // namespace platform
