/*
 * Builds CameraImage frames sample by sample from content callbacks. planeOf fills one
 * byte-a-sample plane, leaving each row's padding as the fill byte. yuv420 and nv12 add chroma
 * planes of half size, rounded up, after the luma plane from withLuma. bgra packs pixels into four
 * bytes each. When Yuv::chromaSizes is false, both chroma planes lose their width and height.
 */
#include "camera_frames.h"

#include "platform/image/rgb_image.h"

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::Plane;
using platform::RgbImage;

namespace camera_frames {

namespace {

// Rounds up, so an odd edge keeps a chroma sample: width 5 gives 3.
int chromaWidth(int width) {
    return (width + 1) / 2;
}
int chromaHeight(int height) {
    return (height + 1) / 2;
}

// A plane of one sample a pixel, `padding` after each row.
Plane planeOf(int width, int height, const Sample& sample, Padding padding) {
    // The buffer starts filled with padding.fill and only the first width bytes of each row are
    // written; with width 4 and 2 bytes of padding, the stride is 6 and bytes 4 and 5 of each row
    // keep the fill.
    const int bytesPerRow = width + padding.bytes;
    // The third field is 1 here, 2 in the interleaved chroma views and 4 in BGRA.
    Plane plane{QByteArray(qsizetype(bytesPerRow) * height, padding.fill), bytesPerRow, 1, width,
                height};
    char* bytes = plane.bytes.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes[qsizetype(y) * bytesPerRow + x] = char(sample(x, y));
        }
    }
    return plane;
}

CameraImage withLuma(int width, int height, const Yuv& content) {
    return CameraImage{ImageFormatGroup::Yuv420,
                       width,
                       height,
                       {planeOf(width, height, content.luma, content.lumaPadding)}};
}

void leaveSizesOut(Plane& plane) {
    plane.width.reset();
    plane.height.reset();
}

}  // namespace

Yuv busyContent(int width, int seed) {
    // The chroma patterns index rows of width / 2 samples.
    const int chromaRow = width / 2;
    return Yuv{
        .luma = [=](int x, int y) { return uint8_t(((y * width + x) * 13 + y + seed) & 0xff); },
        .u = [=](int cx, int cy) { return uint8_t(((cy * chromaRow + cx) * 3 + seed) & 0xff); },
        .v = [=](int cx, int cy) { return uint8_t(((cy * chromaRow + cx) * 5 + 90) & 0xff); },
        .chromaSizes = false};
}

CameraImage yuv420(int width, int height, const Yuv& content) {
    const int cw = chromaWidth(width);
    const int ch = chromaHeight(height);
    CameraImage frame = withLuma(width, height, content);
    frame.planes.push_back(planeOf(cw, ch, content.u, content.chromaPadding));
    frame.planes.push_back(planeOf(cw, ch, content.v, content.chromaPadding));
    // Both chroma planes are sized by default and stripped only on request.
    if (!content.chromaSizes) {
        leaveSizesOut(frame.planes[1]);
        leaveSizesOut(frame.planes[2]);
    }
    return frame;
}

CameraImage nv12(int width, int height, const Yuv& content) {
    const int cw = chromaWidth(width);
    const int ch = chromaHeight(height);
    CameraImage frame = withLuma(width, height, content);
    // Each chroma row holds U then V per chroma pixel, then the padding.
    const int bytesPerRow = 2 * cw + content.chromaPadding.bytes;
    QByteArray uv(qsizetype(bytesPerRow) * ch, content.chromaPadding.fill);
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            uv[qsizetype(cy) * bytesPerRow + 2 * cx] = char(content.u(cx, cy));
            uv[qsizetype(cy) * bytesPerRow + 2 * cx + 1] = char(content.v(cx, cy));
        }
    }
    // The U view drops the buffer's last byte and the V view starts one byte in; with cw 2, ch 1
    // and no padding, U0 V0 U1 V1 gives U0 V0 U1 and V0 U1 V1.
    frame.planes.push_back(Plane{uv.left(uv.size() - 1), bytesPerRow, 2, cw, ch});
    frame.planes.push_back(Plane{uv.mid(1), bytesPerRow, 2, cw, ch});
    if (!content.chromaSizes) {
        leaveSizesOut(frame.planes[1]);
        leaveSizesOut(frame.planes[2]);
    }
    return frame;
}

CameraImage bgra(int width, int height, const Pixel& pixel, Padding padding) {
    // Four bytes per pixel before the row padding.
    const int bytesPerRow = 4 * width + padding.bytes;
    QByteArray bytes(qsizetype(bytesPerRow) * height, padding.fill);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t value = pixel(x, y);
            char* p = bytes.data() + qsizetype(y) * bytesPerRow + 4 * x;
            // Bytes are stored blue, green, red, alpha, taken with RgbImage's own accessors.
            p[0] = char(RgbImage::blue(value));
            p[1] = char(RgbImage::green(value));
            p[2] = char(RgbImage::red(value));
            p[3] = char(RgbImage::alpha(value));
        }
    }
    return CameraImage{
        ImageFormatGroup::Bgra8888, width, height, {Plane{bytes, bytesPerRow, 4, width, height}}};
}

CameraImage solidBgra(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    const uint32_t colour = RgbImage::pack(red, green, blue);
    // The same packed colour for every pixel, with no padding.
    return bgra(width, height, [colour](int, int) { return colour; });
}

}  // namespace camera_frames
