#pragma once

#include <QRect>
#include <cstdint>
#include <optional>

#include "analysis_kit/utils/sdk_config.h"
#include "platform/camera/camera_image.h"
#include "platform/image/rgb_image.h"

namespace kit {

// Camera frame to RGB image, and the part of it under the capture rectangle. No state; safe to
// call from any thread.
class ImageUtils {
public:
    // Nothing for a frame of another format, or one whose planes cannot be read.
    static std::optional<platform::RgbImage> convertCameraImage(const platform::CameraImage& frame);
    static std::optional<platform::RgbImage> convertYUV420ToImage(
        const platform::CameraImage& frame);
    static std::optional<platform::RgbImage> convertBGRA8888ToImage(
        const platform::CameraImage& frame);
    static uint32_t yuv2rgb(int y, int u, int v);

    // Conversion and the turn upright (clockwise by the camera's sensor orientation on Android,
    // none on iOS): nothing when the frame cannot be converted.
    static std::optional<platform::RgbImage> uprightImage(const platform::CameraImage& frame,
                                                          const SdkConfig& config);
    // cropImage(uprightImage(frame)), converting only the pixels under the capture rectangle.
    static std::optional<platform::RgbImage> uprightCrop(const platform::CameraImage& frame,
                                                         const SdkConfig& config);

    static platform::RgbImage cropImage(const platform::RgbImage& image, const SdkConfig& config);
    // The capture rectangle in pixels of an image of this size, clamped into it: the left and top
    // held to the image, the width and height cut at its edges. Empty for an empty image; any
    // screen and mask, of no size, NaN or out of all measure, give a rectangle inside the image.
    static QRect cropRect(int imageWidth, int imageHeight, const SdkConfig& config);
};

}  // namespace kit
