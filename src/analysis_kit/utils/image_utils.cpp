/*
 * Converts camera frames to RGB through UprightFrame: with no turn for the plain conversions, and
 * with the sensor's quarter turns for the upright ones. cropRect maps the on-screen capture
 * rectangle into image pixels by undoing the preview's fill-and-centre scaling.
 */
#include "analysis_kit/utils/image_utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis_kit/utils/upright_frame.h"
#include "analysis_kit/utils/yuv_row_converter.h"
#include "platform/device/device_info.h"

namespace kit {

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::RgbImage;

namespace {

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
double roundHalfAway(double value) {
    return std::round(value);
}

std::optional<RgbImage> whole(const std::optional<UprightFrame>& frame) {
    if (!frame) {
        return std::nullopt;
    }
    // The upright size, with width and height swapped after an odd number of turns.
    return frame->region(QRect(QPoint(0, 0), frame->size()));
}

// On Android the frame is turned clockwise by the camera's sensor orientation; on iOS it stays
// as converted.
int quarterTurns(const SdkConfig& config) {
    if (platform::DeviceInfo::isIOS()) {
        return 0;
    }
    const int degrees = config.camera.sensorOrientation;
    // For example, 270 gives 3 turns, while 45 throws; inside the detection worker that throw
    // becomes an empty reply.
    if (degrees % 90 != 0) {
        throw std::invalid_argument("images turn by multiples of 90 degrees");
    }
    return degrees / 90;
}

// NaN counts as the low end.
int heldTo(double value, int low, int high) {
    // The negated test catches NaN as well as values at or below low; negative infinity also lands
    // here.
    if (!(value > low)) {
        return low;
    }
    // Positive infinity goes to high; finite values in range are truncated, after the caller has
    // already rounded them.
    return value < high ? int(value) : high;
}

}  // namespace

std::optional<RgbImage> ImageUtils::convertCameraImage(const CameraImage& frame) {
    switch (frame.format) {
        case ImageFormatGroup::Yuv420:
            return convertYUV420ToImage(frame);
        case ImageFormatGroup::Bgra8888:
            return convertBGRA8888ToImage(frame);
        default:
            return std::nullopt;
    }
}

std::optional<RgbImage> ImageUtils::convertYUV420ToImage(const CameraImage& frame) {
    return whole(UprightFrame::ofYuv(frame, 0));
}

uint32_t ImageUtils::yuv2rgb(int y, int u, int v) {
    // Clamped to a byte's range before narrowing, so out-of-range inputs saturate rather than
    // wrap.
    const auto y16 = int16_t(std::clamp(y, 0, 255));
    const auto u16 = int16_t(std::clamp(u, 0, 255));
    const auto v16 = int16_t(std::clamp(v, 0, 255));
    return YuvRowConverter::pixel(y16, YuvRowConverter::redTerm(v16),
                                  YuvRowConverter::greenTerm(u16, v16),
                                  YuvRowConverter::blueTerm(u16));
}

std::optional<RgbImage> ImageUtils::convertBGRA8888ToImage(const CameraImage& frame) {
    return whole(UprightFrame::ofBgra(frame, 0));
}

std::optional<RgbImage> ImageUtils::uprightImage(const CameraImage& frame,
                                                 const SdkConfig& config) {
    return whole(UprightFrame::of(frame, quarterTurns(config)));
}

std::optional<RgbImage> ImageUtils::uprightCrop(const CameraImage& frame, const SdkConfig& config) {
    const auto upright = UprightFrame::of(frame, quarterTurns(config));
    if (!upright) {
        return std::nullopt;
    }
    const QSize size = upright->size();
    const QRect rect = cropRect(size.width(), size.height(), config);
    return upright->region(RgbImage::cropBounds(size.width(), size.height(), rect));
}

QRect ImageUtils::cropRect(int imageWidth, int imageHeight, const SdkConfig& config) {
    if (imageWidth <= 0 || imageHeight <= 0) {
        return {};
    }
    const double screenW = config.screenSize.width();
    const double screenH = config.screenSize.height();
    const double imgW = imageWidth;
    const double imgH = imageHeight;
    const MaskView& mask = config.maskView;
    // The preview covers the screen: scaled to fill it and centred, the overflow cut equally on
    // both sides.
    const double s = (screenW / screenH) * (imgH / imgW);
    double fx, fy, fw, fh;
    // s below 1 means the image is wider in proportion than the screen, so it fills the height and
    // overflows sideways. Take a 400x800 screen and a 480x640 image: s is about 0.67 and
    // displayedWidth is 600, so 100 is cut on each side. A mask at (50, 100) sized 300x400 then
    // gives fx 0.25, fy 0.125, fw 0.5 and fh 0.5.
    if (s < 1) {
        const double displayedWidth = screenH * imgW / imgH;
        fx = (mask.x + (displayedWidth - screenW) / 2) / displayedWidth;
        fy = mask.y / screenH;
        fw = mask.width / displayedWidth;
        fh = mask.height / screenH;
    } else {
        const double displayedHeight = screenW * imgH / imgW;
        fx = mask.x / screenW;
        fy = (mask.y + (displayedHeight - screenH) / 2) / displayedHeight;
        fw = mask.width / screenW;
        fh = mask.height / displayedHeight;
    }
    // Held into the image while still fractional: a screen of no size or a mask out of all
    // measure gives NaN or infinities, which no integer holds.
    const int left = heldTo(roundHalfAway(fx * imgW), 0, imageWidth - 1);
    const int top = heldTo(roundHalfAway(fy * imgH), 0, imageHeight - 1);
    // Width and height are cut at the right and bottom edges: 240 and 320 in the example.
    return QRect(left, top, heldTo(roundHalfAway(fw * imgW), 0, imageWidth - left),
                 heldTo(roundHalfAway(fh * imgH), 0, imageHeight - top));
}

RgbImage ImageUtils::cropImage(const RgbImage& image, const SdkConfig& config) {
    const QRect rect = cropRect(image.width(), image.height(), config);
    return image.cropped(rect.x(), rect.y(), rect.width(), rect.height());
}

}  // namespace kit
