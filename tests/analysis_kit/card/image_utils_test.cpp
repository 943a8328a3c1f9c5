/*
 * Checks the camera-frame conversions against literal reference code: a per-pixel YUV-to-RGB
 * formula, a quarter-turn-at-a-time upright turn, and generated frames whose samples differ with
 * position. Frames come as planar and interleaved YUV 4:2:0 and as BGRA, with odd sizes and padded
 * rows. The tests cover single pixels, all 2^24 YUV triples, whole frames, turns per sensor
 * orientation and platform, crops made straight from the frame, the mapping of the screen mask
 * onto image pixels, and geometry that must give no image.
 */
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "analysis_kit/utils/image_utils.h"
#include "platform/device/device_info.h"
#include "support/camera_frames.h"
#include "support/numbered_image.h"

using kit::ImageUtils;
using kit::MaskView;
using kit::SdkConfig;
using kit::ValidationStep;
using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::Plane;
using platform::PlatformFlavour;
using platform::RgbImage;

namespace {

// The conversion written out literally: integer products, the sums in double precision,
// rounded half away from zero, clamped.
uint32_t referencePixel(int y, int u, int v) {
    auto channel = [](double value) { return uint32_t(std::clamp(std::round(value), 0.0, 255.0)); };
    // Black (0, 128, 128), for example: 128 × 1436 / 1024 = 179.5, minus 179 gives 0.5, which
    // rounds away from zero to 1.
    const uint32_t red = channel(y + (v * 1436) / 1024.0 - 179);
    const uint32_t green = channel(y - (u * 46549) / 131072.0 + 44 - (v * 93604) / 131072.0 + 91);
    const uint32_t blue = channel(y + (u * 1814) / 1024.0 - 227);
    // Red in the low byte, then green and blue, alpha 0xFF on top: the layout yuv2rgb's result is
    // compared against.
    return 0xFF000000u | blue << 16 | green << 8 | red;
}

// Sample values that differ per position, so a shifted or sheared read shows.
int lumaAt(int x, int y) {
    // Each channel mixes x and y with its own factors and offset, so a misplaced read lands on a
    // different value: lumaAt(1, 0) = 48, lumaAt(0, 1) = 102.
    return (x * 37 + y * 91 + 11) % 256;
}
int uAt(int cx, int cy) {
    return (cx * 53 + cy * 17 + 60) % 256;
}
int vAt(int cx, int cy) {
    return (cx * 29 + cy * 71 + 140) % 256;
}

enum class Chroma { Planar, Interleaved };

// A YUV 4:2:0 frame of the sample content. `padding` extra bytes end every row of every plane.
CameraImage yuvFrame(int width, int height, Chroma chroma, int padding) {
    // The two padding entries use different filler bytes, so a read that strays into padding
    // changes a pixel.
    const camera_frames::Yuv content{[](int x, int y) { return uint8_t(lumaAt(x, y)); },
                                     [](int cx, int cy) { return uint8_t(uAt(cx, cy)); },
                                     [](int cx, int cy) { return uint8_t(vAt(cx, cy)); },
                                     {padding, char(0xA5)},
                                     {padding, char(0x5A)}};
    // Planar chroma is built with yuv420, interleaved with nv12.
    return chroma == Chroma::Planar ? camera_frames::yuv420(width, height, content)
                                    : camera_frames::nv12(width, height, content);
}

// The column-first walk over an unpadded frame, luma rows taken as the frame width.
RgbImage columnFirstWalk(const CameraImage& frame) {
    // A second reference, shaped differently from the code under test: columns outside, rows
    // inside, reading the bytes through the frame's own chroma strides; it holds only when luma
    // rows are exactly width bytes long.
    const int w = frame.width;
    const int h = frame.height;
    const int uvRowStride = frame.planes[1].bytesPerRow;
    const int uvPixelStride = *frame.planes[1].bytesPerPixel;
    RgbImage image(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // One index reads both chroma planes, so the walk relies on U and V having equal
            // strides.
            const int uvIndex = uvPixelStride * (x / 2) + uvRowStride * (y / 2);
            const int index = y * w + x;
            image.setPixel(x, y,
                           referencePixel(uint8_t(frame.planes[0].bytes[index]),
                                          uint8_t(frame.planes[1].bytes[uvIndex]),
                                          uint8_t(frame.planes[2].bytes[uvIndex])));
        }
    }
    return image;
}

// The frame of yuvFrame() converted pixel by pixel as the formula says.
RgbImage referenceImage(int width, int height) {
    // Built from the sample functions rather than from frame bytes, so a builder or reader that
    // shuffles the layout also shows.
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           referencePixel(lumaAt(x, y), uAt(x / 2, y / 2), vAt(x / 2, y / 2)));
        }
    }
    return image;
}

// A BGRA frame of the same content as referenceImage(), `padding` bytes after each row.
CameraImage bgraFrame(int width, int height, int padding) {
    // Its bytes carry the reference colours, so a BGRA frame and a YUV frame of one size must
    // convert to the same image.
    const RgbImage image = referenceImage(width, height);
    return camera_frames::bgra(width, height, [&](int x, int y) { return image.pixel(x, y); },
                               {padding, char(0x3C)});
}

// The turn as it is defined, the reference of the one-pass turns: clockwise by a multiple of 90
// degrees (negative turns counter-clockwise), a quarter turn at a time, in which source pixel
// (x, y) lands at (height - 1 - y, x).
RgbImage turned(const RgbImage& image, int degrees) {
    RgbImage result = image;
    // Any multiple of 90 is brought to 0 to 3 quarter turns: -90 gives (-1 % 4 + 4) % 4 = 3 and
    // 450 gives 5 % 4 = 1; integer division makes 45 count as 0 here.
    for (int turns = ((degrees / 90) % 4 + 4) % 4; turns > 0; --turns) {
        // Width and height swap with each quarter.
        RgbImage quarter(result.height(), result.width());
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x) {
                quarter.setPixel(result.height() - 1 - y, x, result.pixel(x, y));
            }
        }
        result = quarter;
    }
    return result;
}

// Every test config is the front page with back camera "0"; only the screen, the mask and the
// sensor turn vary.
SdkConfig config(QSizeF screen, MaskView mask, int sensorOrientation = 90) {
    platform::CameraDescription camera{"0", platform::CameraLensDirection::Back, sensorOrientation};
    return SdkConfig{screen, mask, ValidationStep::CARDFRONT, camera};
}

}  // namespace

// Registered so these types can be columns of data rows.
Q_DECLARE_METATYPE(Chroma)
Q_DECLARE_METATYPE(CameraImage)
Q_DECLARE_METATYPE(PlatformFlavour)
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(RgbImage::Pixels)

class ImageUtilsTest : public QObject {
    Q_OBJECT

private slots:
    // The flavour is global state, so each test hands it back as Other.
    void cleanup() { platform::DeviceInfo::setFlavour(PlatformFlavour::Other); }

    void convertsOnePixel_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        // Red rounds 0.5 up to 1, green −1.87 and blue −0.25 clamp or round to 0, so black keeps a
        // red of 1.
        QTest::newRow("black is not pure") << 0 << 128 << 128 << 1 << 0 << 0;
        QTest::newRow("white") << 255 << 128 << 128 << 255 << 253 << 255;
        // Grey: red 128 + 0.5 rounds to 129; green 128 − 45.46 + 44 − 91.41 + 91 = 126.13 gives
        // 126; blue 128 + 226.75 − 227 = 127.75 gives 128.
        QTest::newRow("grey") << 128 << 128 << 128 << 129 << 126 << 128;
        QTest::newRow("red") << 76 << 85 << 255 << 255 << 0 << 0;
    }

    void convertsOnePixel() {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QCOMPARE(ImageUtils::yuv2rgb(y, u, v), RgbImage::pack(red, green, blue, 255));
    }

    void convertsEveryYuvTripleAsTheFormulaSays() {
        // All 16,777,216 triples; mismatches are counted so that a failure reports one total
        // instead of millions of comparisons.
        int mismatches = 0;
        for (int y = 0; y < 256; ++y) {
            for (int u = 0; u < 256; ++u) {
                for (int v = 0; v < 256; ++v) {
                    mismatches += ImageUtils::yuv2rgb(y, u, v) != referencePixel(y, u, v);
                }
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // Every luma value with every chroma pair, through the row-wise conversion: a 4096 x 4096
    // frame whose 2 x 2 blocks take the 65536 chroma pairs 64 times over, four lumas a block.
    void convertsEveryYuvTripleInAFrame() {
        // 2048 x 2048 chroma blocks give block indices 0 to 4,194,303, which is 64 × 65536 − 1.
        constexpr int kSize = 4096;
        constexpr int kChroma = kSize / 2;
        const auto block = [](int cx, int cy) { return cy * kChroma + cx; };
        const CameraImage frame = camera_frames::yuv420(
            kSize, kSize,
            {[&](int x, int y) {
                 // The four pixels of a block take lumas 4k to 4k + 3 with k = block >> 16 running
                 // 0 to 63, so over the 64 repeats every luma value meets every chroma pair; block
                 // 65541, for example, has k = 1, lumas 4 to 7, U 5 and V 0.
                 return uint8_t(4 * (block(x / 2, y / 2) >> 16) + (y % 2) * 2 + x % 2);
             },
             [&](int cx, int cy) { return uint8_t(block(cx, cy) & 0xff); },
             [&](int cx, int cy) { return uint8_t((block(cx, cy) >> 8) & 0xff); }});
        const auto image = ImageUtils::convertCameraImage(frame);
        QVERIFY(image);
        int mismatches = 0;
        for (int y = 0; y < kSize; ++y) {
            const uint32_t* row = image->row(y);
            for (int x = 0; x < kSize; ++x) {
                // The same block index as the lambda's; chroma is recomputed from it, while luma
                // is read back from the frame's bytes.
                const int block = (y / 2) * kChroma + x / 2;
                mismatches +=
                    row[x] != referencePixel(uint8_t(frame.planes[0].bytes[y * kSize + x]),
                                             block & 0xff, (block >> 8) & 0xff);
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // Odd sizes leave a last chroma column or row that covers a single pixel; padded rows check
    // that the row stride, not the width, steps between rows.
    void convertsYuvFrames_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Chroma>("chroma");
        QTest::addColumn<int>("padding");
        QTest::newRow("planar") << 8 << 6 << Chroma::Planar << 0;
        QTest::newRow("planar, odd size") << 7 << 5 << Chroma::Planar << 0;
        QTest::newRow("interleaved") << 8 << 6 << Chroma::Interleaved << 0;
        QTest::newRow("planar, padded rows") << 8 << 6 << Chroma::Planar << 24;
        QTest::newRow("interleaved, padded rows") << 10 << 4 << Chroma::Interleaved << 6;
        QTest::newRow("interleaved, odd size, padded") << 9 << 7 << Chroma::Interleaved << 3;
    }

    void convertsYuvFrames() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Chroma, chroma);
        QFETCH(int, padding);
        const auto image = ImageUtils::convertCameraImage(yuvFrame(width, height, chroma, padding));
        QVERIFY(image);
        QCOMPARE(image->width(), width);
        QCOMPARE(image->height(), height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                QCOMPARE(image->pixel(x, y),
                         referencePixel(lumaAt(x, y), uAt(x / 2, y / 2), vAt(x / 2, y / 2)));
            }
        }
        // The column-first reference assumes rows of exactly width bytes, so it runs only on
        // unpadded frames.
        if (padding == 0) {
            QCOMPARE(*image, columnFirstWalk(yuvFrame(width, height, chroma, 0)));
        }
    }

    void convertsBgraWithPaddedRows() {
        const int width = 5;
        const int height = 3;
        // Rows of 32 bytes: 20 of pixels, 12 of padding.
        const CameraImage frame = camera_frames::bgra(
            width, height, [](int x, int y) { return RgbImage::pack(200 - x, y * 80, x * 40); },
            {32 - 4 * width, char(0x77)});
        const auto image = ImageUtils::convertCameraImage(frame);
        QVERIFY(image);
        QCOMPARE(image->width(), width);
        QCOMPARE(image->height(), height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The result carries alpha 255 and the colour that was packed into the BGRA bytes;
                // the padding bytes never show.
                QCOMPARE(image->pixel(x, y), RgbImage::pack(200 - x, y * 80, x * 40, 255));
            }
        }
    }

    // Each frame below is a valid frame with one flaw; NV21 is refused by its format alone, since
    // its planes are a valid planar frame.
    void givesNoImageForUnreadableFrames_data() {
        QTest::addColumn<CameraImage>("frame");
        CameraImage jpeg = yuvFrame(4, 4, Chroma::Planar, 0);
        jpeg.format = ImageFormatGroup::Jpeg;
        CameraImage unknown = jpeg;
        unknown.format = ImageFormatGroup::Unknown;
        CameraImage nv21 = jpeg;
        nv21.format = ImageFormatGroup::Nv21;
        CameraImage noPixelStride = yuvFrame(4, 4, Chroma::Planar, 0);
        noPixelStride.planes[1].bytesPerPixel.reset();
        CameraImage shortLuma = yuvFrame(4, 4, Chroma::Planar, 0);
        shortLuma.planes[0].bytes.chop(1);
        CameraImage shortChroma = yuvFrame(6, 6, Chroma::Interleaved, 0);
        shortChroma.planes[2].bytes.chop(1);
        CameraImage twoPlanes = yuvFrame(4, 4, Chroma::Planar, 0);
        twoPlanes.planes.pop_back();
        const QByteArray bgra(4 * 4 * 4, char(1));
        // Plane fields are bytes, bytes per row, bytes per pixel, width and height; for BGRA the
        // plane's own width and height count, so a missing width, or the bad geometry further
        // down, makes the frame unreadable although the frame says 4 x 4.
        CameraImage bgraWithoutWidth{
            ImageFormatGroup::Bgra8888, 4, 4, {Plane{bgra, 16, 4, std::nullopt, 4}}};
        CameraImage shortBgra{
            ImageFormatGroup::Bgra8888, 4, 4, {Plane{bgra.left(60), 16, 4, 4, 4}}};
        QTest::newRow("jpeg") << jpeg;
        QTest::newRow("unknown") << unknown;
        QTest::newRow("nv21") << nv21;
        QTest::newRow("yuv without pixel stride") << noPixelStride;
        QTest::newRow("yuv with a short luma plane") << shortLuma;
        QTest::newRow("yuv with a short chroma plane") << shortChroma;
        QTest::newRow("yuv with two planes") << twoPlanes;
        QTest::newRow("bgra without width") << bgraWithoutWidth;
        QTest::newRow("bgra with short bytes") << shortBgra;
        // Geometry whose sizes wrap a 32-bit int, or that reaches past small planes.
        static constexpr int kMax = std::numeric_limits<int>::max();
        // Starts from a valid 4 x 4 planar frame and spoils one field.
        auto yuv = [](auto change) {
            CameraImage frame = yuvFrame(4, 4, Chroma::Planar, 0);
            change(frame);
            return frame;
        };
        auto bgraFrame = [&](int width, int height, int bytesPerRow) {
            return CameraImage{
                ImageFormatGroup::Bgra8888, 4, 4, {Plane{bgra, bytesPerRow, 4, width, height}}};
        };
        QTest::newRow("yuv width of INT_MAX") << yuv([](CameraImage& f) { f.width = kMax; });
        QTest::newRow("yuv height of INT_MAX") << yuv([](CameraImage& f) { f.height = kMax; });
        QTest::newRow("yuv zero width") << yuv([](CameraImage& f) { f.width = 0; });
        QTest::newRow("yuv negative height") << yuv([](CameraImage& f) { f.height = -4; });
        QTest::newRow("yuv luma rows past the plane")
            << yuv([](CameraImage& f) { f.planes[0].bytesPerRow = kMax; });
        QTest::newRow("yuv negative luma row length")
            << yuv([](CameraImage& f) { f.planes[0].bytesPerRow = -4; });
        QTest::newRow("yuv chroma rows past the plane")
            << yuv([](CameraImage& f) { f.planes[1].bytesPerRow = kMax; });
        QTest::newRow("yuv chroma pixels past the plane")
            << yuv([](CameraImage& f) { f.planes[1].bytesPerPixel = kMax; });
        QTest::newRow("yuv negative chroma row length")
            << yuv([](CameraImage& f) { f.planes[1].bytesPerRow = -2; });
        QTest::newRow("yuv negative chroma pixel stride")
            << yuv([](CameraImage& f) { f.planes[1].bytesPerPixel = -1; });
        // 4 bytes × 2^30 pixels = 2^32, which a 32-bit count sees as 0; one more pixel makes 2^32
        // + 4, seen as 4, the size of a single pixel.
        QTest::newRow("bgra row length wraps to 0") << bgraFrame(1 << 30, 1, 0);
        QTest::newRow("bgra row length wraps to 4") << bgraFrame((1 << 30) + 1, 2, 0);
        // kMax rows of 16 bytes reach far past the 64-byte plane.
        QTest::newRow("bgra rows past the plane") << bgraFrame(4, kMax, 16);
        QTest::newRow("bgra row length of INT_MAX") << bgraFrame(4, 2, kMax);
        QTest::newRow("bgra negative row length") << bgraFrame(4, 4, -16);
        // 12 bytes per row cannot hold 4 pixels of 4 bytes.
        QTest::newRow("bgra row shorter than its pixels") << bgraFrame(4, 4, 12);
        QTest::newRow("bgra zero height") << bgraFrame(4, 0, 16);
    }

    // All three entry points refuse these frames with an empty result; none of them throws.
    void givesNoImageForUnreadableFrames() {
        QFETCH(CameraImage, frame);
        QVERIFY(!ImageUtils::convertCameraImage(frame));
        QVERIFY(!ImageUtils::uprightImage(frame, config({400, 800}, {16, 210, 368, 228})));
        QVERIFY(!ImageUtils::uprightCrop(frame, config({400, 800}, {16, 210, 368, 228})));
    }

    // Where the source top-left lands: at 90 it is (height − 1, 0) = (719, 0) of the 720 x 1280
    // result, as in turned(); at 180 the opposite corner; at 270 the bottom-left.
    void turnsFramesUprightOnAndroid_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeftMovesTo");
        QTest::newRow("0") << 0 << QSize(1280, 720) << QPoint(0, 0);
        QTest::newRow("90") << 90 << QSize(720, 1280) << QPoint(719, 0);
        QTest::newRow("180") << 180 << QSize(1280, 720) << QPoint(1279, 719);
        QTest::newRow("270") << 270 << QSize(720, 1280) << QPoint(0, 1279);
    }

    void turnsFramesUprightOnAndroid() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeftMovesTo);
        platform::DeviceInfo::setFlavour(PlatformFlavour::Other);
        const CameraImage frame = yuvFrame(1280, 720, Chroma::Interleaved, 0);
        const auto upright =
            ImageUtils::uprightImage(frame, config({400, 800}, {0, 0, 1, 1}, orientation));
        QVERIFY(upright);
        QCOMPARE(QSize(upright->width(), upright->height()), size);
        QCOMPARE(upright->pixel(topLeftMovesTo.x(), topLeftMovesTo.y()),
                 referencePixel(lumaAt(0, 0), uAt(0, 0), vAt(0, 0)));
    }

    void referenceTurnsClockwise_data() {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("width");
        QTest::addColumn<RgbImage::Pixels>("pixels");
        // The source is 3 x 2:  1 2 3 / 4 5 6
        QTest::newRow("0") << 0 << 3 << RgbImage::Pixels{1, 2, 3, 4, 5, 6};
        // A quarter turn makes the left column the top row, read bottom to top: 4 1 / 5 2 / 6 3.
        QTest::newRow("90") << 90 << 2 << RgbImage::Pixels{4, 1, 5, 2, 6, 3};
        QTest::newRow("180") << 180 << 3 << RgbImage::Pixels{6, 5, 4, 3, 2, 1};
        QTest::newRow("270") << 270 << 2 << RgbImage::Pixels{3, 6, 2, 5, 1, 4};
        // -90 equals 270 and 450 equals 90.
        QTest::newRow("-90") << -90 << 2 << RgbImage::Pixels{3, 6, 2, 5, 1, 4};
        QTest::newRow("450") << 450 << 2 << RgbImage::Pixels{4, 1, 5, 2, 6, 3};
    }

    void referenceTurnsClockwise() {
        QFETCH(int, degrees);
        QFETCH(int, width);
        QFETCH(RgbImage::Pixels, pixels);
        // These rows check the reference itself, which the one-pass turns are then held to.
        const auto image = turned(NumberedImage::of(3, 2), degrees);
        QCOMPARE(image.width(), width);
        // With six pixels, the height is 6 / width.
        QCOMPARE(image.height(), 6 / width);
        QCOMPARE(image.pixels(), pixels);
    }

    void referenceTurnsLargerImages() {
        const int w = 70;
        const int h = 45;
        const auto source = NumberedImage::of(w, h);
        const auto quarter = turned(source, 90);
        const auto half = turned(source, 180);
        const auto back = turned(source, 270);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t value = source.pixel(x, y);
                // Each turn's mapping checked pixel by pixel: 90 sends (x, y) to (h − 1 − y, x),
                // 180 to (w − 1 − x, h − 1 − y), 270 to (y, w − 1 − x).
                QCOMPARE(quarter.pixel(h - 1 - y, x), value);
                QCOMPARE(half.pixel(w - 1 - x, h - 1 - y), value);
                QCOMPARE(back.pixel(y, w - 1 - x), value);
            }
        }
    }

    void turnsOnlyByQuarterTurns() {
        const CameraImage frame = yuvFrame(4, 2, Chroma::Planar, 0);
        // uprightImage refuses 45 degrees with invalid_argument, while turned() would take it as
        // no turn.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            ImageUtils::uprightImage(frame, config({400, 800}, {0, 0, 1, 1}, 45)));
    }

    void turnsInOnePassAsConvertingThenTurning_data() {
        QTest::addColumn<int>("orientation");
        QTest::newRow("0") << 0;
        QTest::newRow("90") << 90;
        QTest::newRow("180") << 180;
        QTest::newRow("270") << 270;
    }

    void turnsInOnePassAsConvertingThenTurning() {
        QFETCH(int, orientation);
        platform::DeviceInfo::setFlavour(PlatformFlavour::Other);
        // Odd sizes, padded rows and more rows than one strip of the turn.
        const CameraImage frame = yuvFrame(75, 67, Chroma::Interleaved, 5);
        const auto upright =
            ImageUtils::uprightImage(frame, config({400, 800}, {0, 0, 1, 1}, orientation));
        QVERIFY(upright);
        // The one-pass result must equal converting first and then turning with the reference.
        QCOMPARE(*upright, turned(*ImageUtils::convertCameraImage(frame), orientation));
    }

    // Frames of every kind under every turn: the crop converted on its own equals the crop of the
    // whole converted and turned frame, and both equal the formula pixel by pixel.
    void preparesOnlyTheCrop_data() {
        QTest::addColumn<CameraImage>("frame");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<PlatformFlavour>("flavour");
        // Odd sizes, sizes of whole vector blocks, and frames of several tiles in both directions.
        const QList<QSize> sizes{{7, 5}, {16, 32}, {75, 67}, {300, 97}, {97, 300}};
        for (const QSize& size : sizes) {
            const int w = size.width();
            const int h = size.height();
            // Six kinds per size, each under four orientations on Other and once on iOS: 5 sizes ×
            // 6 kinds × 5 = 150 rows.
            const QList<std::pair<QString, CameraImage>> frames{
                {"planar", yuvFrame(w, h, Chroma::Planar, 0)},
                {"planar, padded", yuvFrame(w, h, Chroma::Planar, 9)},
                {"interleaved", yuvFrame(w, h, Chroma::Interleaved, 0)},
                {"interleaved, padded", yuvFrame(w, h, Chroma::Interleaved, 5)},
                {"bgra", bgraFrame(w, h, 0)},
                {"bgra, padded", bgraFrame(w, h, 12)}};
            for (const auto& [kind, frame] : frames) {
                for (int orientation : {0, 90, 180, 270}) {
                    const QString name =
                        QStringLiteral("%1x%2 %3, %4").arg(w).arg(h).arg(kind).arg(orientation);
                    QTest::newRow(qPrintable(name))
                        << frame << orientation << PlatformFlavour::Other;
                }
                // The iOS row uses sensor 90, which must still leave the frame unturned.
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3, iOS").arg(w).arg(h).arg(kind)))
                    << frame << 90 << PlatformFlavour::IOS;
            }
        }
    }

    void preparesOnlyTheCrop() {
        QFETCH(CameraImage, frame);
        QFETCH(int, orientation);
        QFETCH(PlatformFlavour, flavour);
        platform::DeviceInfo::setFlavour(flavour);
        // On iOS the expected image is never turned, whatever the orientation.
        const int turn = flavour == PlatformFlavour::IOS ? 0 : orientation;
        // The expected image comes from the sample formula, not from any conversion under test.
        const RgbImage reference = turned(referenceImage(frame.width, frame.height), turn);
        // The card's and the liveness page's rectangles, one cut at the edges, a single pixel.
        const QList<MaskView> masks{
            {16, 210, 368, 228}, {0, 173, 400, 454}, {-40, 700, 500, 300}, {3, 5, 1, 1}};
        // The whole upright frame is made once; each crop is then checked against cutting both it
        // and the formula's image.
        const auto upright =
            ImageUtils::uprightImage(frame, config({400, 800}, masks[0], orientation));
        QVERIFY(upright);
        QCOMPARE(*upright, reference);
        for (const MaskView& mask : masks) {
            const SdkConfig cfg = config({400, 800}, mask, orientation);
            const auto crop = ImageUtils::uprightCrop(frame, cfg);
            QVERIFY(crop);
            QCOMPARE(*crop, ImageUtils::cropImage(reference, cfg));
            QCOMPARE(*crop, ImageUtils::cropImage(*upright, cfg));
        }
    }

    void keepsFramesAsConvertedOnIos() {
        platform::DeviceInfo::setFlavour(PlatformFlavour::IOS);
        const CameraImage frame = yuvFrame(1280, 720, Chroma::Planar, 0);
        // Sensor 90 on iOS still leaves the 1280 x 720 frame as it was converted.
        const auto image = ImageUtils::uprightImage(frame, config({400, 800}, {0, 0, 1, 1}, 90));
        QVERIFY(image);
        QCOMPARE(*image, *ImageUtils::convertCameraImage(frame));
    }

    void mapsTheCaptureRectangleToPixels_data() {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRectF>("mask");
        QTest::addColumn<QRect>("rect");
        const QRectF card(16, 210, 368, 228);
        // The expected values agree with scaling the 400 x 800 screen by 1280 / 800 = 1.6 and
        // centring it on the wider image, an offset of (720 − 640) / 2 = 40: x = 16 × 1.6 + 40 =
        // 65.6 → 66, y = 336, width 588.8 → 589, height 364.8 → 365.
        QTest::newRow("image wider than the screen")
            << QSize(720, 1280) << card << QRect(66, 336, 589, 365);
        // The taller image agrees with a scale of 720 / 400 = 1.8 and a vertical offset of (1800 −
        // 1440) / 2 = 180: y = 210 × 1.8 + 180 = 558, x = 28.8 → 29, width 662.4 → 662, height
        // 410.4 → 410.
        QTest::newRow("image taller than the screen")
            << QSize(720, 1800) << card << QRect(29, 558, 662, 410);
        QTest::newRow("same aspect ratio") << QSize(400, 800) << card << QRect(16, 210, 368, 228);
        QTest::newRow("same aspect, twice the size")
            << QSize(800, 1600) << card << QRect(32, 420, 736, 456);
    }

    void mapsTheCaptureRectangleToPixels() {
        QFETCH(QSize, image);
        QFETCH(QRectF, mask);
        QFETCH(QRect, rect);
        const auto cfg = config({400, 800}, {mask.x(), mask.y(), mask.width(), mask.height()});
        QCOMPARE(ImageUtils::cropRect(image.width(), image.height(), cfg), rect);
        RgbImage source(image.width(), image.height());
        // A marker at the rectangle's corner shows where the crop starts, not only its size.
        source.setPixel(rect.x(), rect.y(), 0xFF123456u);
        const RgbImage crop = ImageUtils::cropImage(source, cfg);
        QCOMPARE(QSize(crop.width(), crop.height()), rect.size());
        QCOMPARE(crop.pixel(0, 0), 0xFF123456u);
    }

    // Expected: a mask reaching past the far edges is cut to 100 x 100; one starting before the
    // near edges keeps its 100 x 50 size and starts at 0; one wholly outside becomes the last
    // pixel, 1 x 1.
    void clampsTheCropAtTheEdges_data() {
        QTest::addColumn<QRectF>("mask");
        QTest::addColumn<QRect>("crop");
        // The image is 400 x 800, the same as the screen, so the mask maps one to one.
        QTest::newRow("past the right and bottom")
            << QRectF(300, 700, 200, 300) << QRect(300, 700, 100, 100);
        QTest::newRow("above and left") << QRectF(-40, -10, 100, 50) << QRect(0, 0, 100, 50);
        QTest::newRow("beyond the image") << QRectF(450, 900, 20, 20) << QRect(399, 799, 1, 1);
    }

    void clampsTheCropAtTheEdges() {
        QFETCH(QRectF, mask);
        QFETCH(QRect, crop);
        RgbImage source(400, 800);
        source.setPixel(crop.x(), crop.y(), 0xFF00FF00u);
        const RgbImage result = ImageUtils::cropImage(
            source, config({400, 800}, {mask.x(), mask.y(), mask.width(), mask.height()}));
        QCOMPARE(QSize(result.width(), result.height()), crop.size());
        QCOMPARE(result.pixel(0, 0), 0xFF00FF00u);
    }

    // No screen, a mask of NaN, infinities or numbers no integer holds: the rectangle is still a
    // part of the image, and the crop of a camera frame under it is made.
    void anyScreenAndMaskGiveARectangleInsideTheImage_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QRectF>("mask");
        // An empty expectation means only the bounds check applies.
        QTest::addColumn<std::optional<QRect>>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const double huge = std::numeric_limits<double>::max();
        const QRectF card(16, 210, 368, 228);
        // Screens of no size, NaN, endless or vanishing size have no expected rectangle, only the
        // bounds.
        QTest::newRow("a screen of no size") << QSizeF(0, 0) << card << std::optional<QRect>();
        QTest::newRow("a screen of no width") << QSizeF(0, 800) << card << std::optional<QRect>();
        QTest::newRow("a screen of no height") << QSizeF(400, 0) << card << std::optional<QRect>();
        QTest::newRow("a screen of NaN") << QSizeF(nan, nan) << card << std::optional<QRect>();
        QTest::newRow("an endless screen") << QSizeF(inf, 800) << card << std::optional<QRect>();
        QTest::newRow("a tiny screen") << QSizeF(1e-300, 1e-300) << card << std::optional<QRect>();
        // NaN gives an empty rectangle at 0, 0.
        QTest::newRow("a mask of NaN")
            << QSizeF(400, 800) << QRectF(nan, nan, nan, nan) << std::optional(QRect(0, 0, 0, 0));
        // Endless or huge masks are held to the whole 720 x 1280 image.
        QTest::newRow("an endless mask") << QSizeF(400, 800) << QRectF(-inf, -inf, inf, inf)
                                         << std::optional(QRect(0, 0, 720, 1280));
        QTest::newRow("a mask past any integer")
            << QSizeF(400, 800) << QRectF(-huge, -huge, huge, huge)
            << std::optional(QRect(0, 0, 720, 1280));
        // A mask far off the screen leaves the last pixel, as in clampsTheCropAtTheEdges.
        QTest::newRow("a mask far off the screen")
            << QSizeF(400, 800) << QRectF(1e12, 1e12, 1e12, 1e12)
            << std::optional(QRect(719, 1279, 1, 1));
        // A negative size gives an empty rectangle at the mapped corner: 10 × 1.6 + 40 = 56 and 10
        // × 1.6 = 16.
        QTest::newRow("a negative mask")
            << QSizeF(400, 800) << QRectF(10, 10, -1e12, -50) << std::optional(QRect(56, 16, 0, 0));
    }

    void anyScreenAndMaskGiveARectangleInsideTheImage() {
        QFETCH(QSizeF, screen);
        QFETCH(QRectF, mask);
        QFETCH(std::optional<QRect>, expected);
        const SdkConfig cfg = config(screen, {mask.x(), mask.y(), mask.width(), mask.height()});
        // 720 x 1280 is the upright size of the 1280 x 720 frame below under sensor 90, so the
        // crop must match this rectangle's size.
        const QRect rect = ImageUtils::cropRect(720, 1280, cfg);
        QVERIFY2(rect.x() >= 0 && rect.y() >= 0 && rect.width() >= 0 && rect.height() >= 0 &&
                     qint64(rect.x()) + rect.width() <= 720 &&
                     qint64(rect.y()) + rect.height() <= 1280,
                 qPrintable(QStringLiteral("%1, %2, %3 x %4")
                                .arg(rect.x())
                                .arg(rect.y())
                                .arg(rect.width())
                                .arg(rect.height())));
        if (expected) {
            QCOMPARE(rect, *expected);
        }
        const auto crop = ImageUtils::uprightCrop(yuvFrame(1280, 720, Chroma::Planar, 0), cfg);
        QVERIFY(crop);
        QCOMPARE(QSize(crop->width(), crop->height()), rect.size());
        // An image of no size gives an empty rectangle whatever the config.
        QCOMPARE(ImageUtils::cropRect(0, 0, cfg), QRect());
    }
};

// QTEST_MAIN supplies the application object the tests run under.
QTEST_MAIN(ImageUtilsTest)
#include "image_utils_test.moc"
