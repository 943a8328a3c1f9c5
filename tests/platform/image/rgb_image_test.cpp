/*
 * Tests the packed RGBA image type: packing with red in the low byte, reading padded BGRA rows,
 * clamped cropping, nearest-neighbour resizing, and JPEG encoding with a QImage round trip.
 * Sources come from NumberedImage. The resize expectations read its pixels as running numbers from
 * 1 in row order.
 */
#include <QTest>

#include "platform/image/rgb_image.h"
#include "support/numbered_image.h"

using platform::RgbImage;

class RgbImageTest : public QObject {
    Q_OBJECT

private slots:
    void packsRedInTheLowBits() {
        // Bytes go red, green, blue, alpha from least to most significant, with alpha 255 when
        // left out. pack(1, 2, 3, 4) gives 0x04030201, and blue() reads the third byte back as 3.
        QCOMPARE(RgbImage::pack(255, 0, 0), 0xFF0000FFu);
        QCOMPARE(RgbImage::pack(1, 2, 3, 4), 0x04030201u);
        QCOMPARE(RgbImage::blue(0x04030201u), uint8_t(3));
    }

    void readsBgraRowsWithPadding() {
        const int width = 3;
        const int height = 2;
        const int bytesPerRow = 16;  // 12 bytes of pixels, 4 of padding
        // Filling with 0xEE marks the four padding bytes at the end of each row. A reader that
        // ignored bytesPerRow would take them as pixels.
        QByteArray bytes(bytesPerRow * height, char(0xEE));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                char* p = bytes.data() + y * bytesPerRow + x * 4;
                p[0] = char(10 * x + y);  // blue
                p[1] = char(100 + x);     // green
                p[2] = char(200 + y);     // red
                p[3] = char(255 - x);     // alpha
            }
        }
        const auto image = RgbImage::fromBgra(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              width, height, bytesPerRow);
        QCOMPARE(image.width(), 3);
        QCOMPARE(image.height(), 2);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Each source pixel stores B, G, R, A, so the expected pack takes them back in R,
                // G, B, A order. x and y are mixed into the values so a swapped row or column
                // shows.
                QCOMPARE(image.pixel(x, y), RgbImage::pack(200 + y, 100 + x, 10 * x + y, 255 - x));
            }
        }
    }

    void cropsInsideTheImage_data() {
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<QRect>("given");
        // The source is 10 x 8.
        QTest::newRow("inside") << QRect(2, 3, 4, 2) << QRect(2, 3, 4, 2);
        // Width and height are cut to what is left of the 10 x 8 source: from x 7 only 3 columns
        // remain, and from y 6 only 2 rows.
        QTest::newRow("past the right and bottom") << QRect(7, 6, 9, 9) << QRect(7, 6, 3, 2);
        // A negative origin moves to 0 while the asked width and height stay.
        QTest::newRow("negative left and top") << QRect(-5, -1, 3, 2) << QRect(0, 0, 3, 2);
        // An origin past the edge is pulled to the last column and row, 9 and 7, and the size
        // shrinks to one pixel rather than to nothing.
        QTest::newRow("starting past the edge") << QRect(12, 20, 4, 4) << QRect(9, 7, 1, 1);
        // A zero width stays zero with the height kept at 3, giving an empty crop rather than an
        // error.
        QTest::newRow("no width") << QRect(1, 1, 0, 3) << QRect(1, 1, 0, 3);
    }

    void cropsInsideTheImage() {
        QFETCH(QRect, asked);
        QFETCH(QRect, given);
        const auto source = NumberedImage::of(10, 8);
        const auto crop = source.cropped(asked.x(), asked.y(), asked.width(), asked.height());
        QCOMPARE(crop.width(), given.width());
        QCOMPARE(crop.height(), given.height());
        for (int y = 0; y < crop.height(); ++y) {
            for (int x = 0; x < crop.width(); ++x) {
                // Each crop pixel is compared with the source at the clamped origin, so the offset
                // is checked as well as the size.
                QCOMPARE(crop.pixel(x, y), source.pixel(given.x() + x, given.y() + y));
            }
        }
    }

    void resizesByNearestNeighbour() {
        const auto source = NumberedImage::of(4, 2);
        // The expectations fit taking source column x * sourceWidth / targetWidth, rounded down,
        // and likewise for rows. Halving 4 x 2 to 2 x 1 takes columns 0 and 2 of row 0, pixels 1
        // and 3.
        QCOMPARE(source.resized(2, 1).pixels(), (RgbImage::Pixels{1, 3}));
        QCOMPARE(NumberedImage::of(2, 2).resized(4, 3).pixels(),
                 (RgbImage::Pixels{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4}));
        // For 5 x 3 to 3 x 2, columns 0, 1 and 3 and rows 0 and 1 are taken. That gives 1, 2, 4 in
        // the first row and 6, 7, 9 in the second.
        QCOMPARE(NumberedImage::of(5, 3).resized(3, 2).pixels(),
                 (RgbImage::Pixels{1, 2, 4, 6, 7, 9}));
        // Resizing an empty image gives a new image of the asked size, equal to a freshly made 3 x
        // 2 one.
        QCOMPARE(RgbImage().resized(3, 2), RgbImage(3, 2));
    }

    void encodesJpeg() {
        RgbImage image(16, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                image.setPixel(x, y, RgbImage::pack(200, 40, 90));
            }
        }
        const QByteArray jpeg = image.encodeJpeg();
        // A JPEG stream starts with the bytes FF D8, checked before QImage decodes it.
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(jpeg, "JPEG"));
        QCOMPARE(decoded.size(), QSize(16, 8));
        const QColor colour = decoded.pixelColor(5, 5);
        // Lossy compression lets each channel drift, so up to 3 off is allowed on this uniform
        // image.
        QVERIFY(std::abs(colour.red() - 200) <= 3);
        QVERIFY(std::abs(colour.green() - 40) <= 3);
        QVERIFY(std::abs(colour.blue() - 90) <= 3);
        // Unlike the JPEG trip, the conversion to QImage and back must be exact.
        QCOMPARE(RgbImage::fromQImage(image.toQImage()), image);
    }
};

QTEST_MAIN(RgbImageTest)
#include "rgb_image_test.moc"
