/*
 * Checks that face decoding, crop rectangles, the head-turn percent and the overlap filter give
 * bit-exact doubles, not merely close ones. Each data-driven test feeds a table of inputs through
 * one kit call. It compares every field with sameBits, which logs the 17-digit value of each
 * mismatch before the test fails. Only the sigmoid score may be off by one ulp either way. init
 * puts every test function on the same platform flavour before it runs.
 */
#include <QRect>
#include <QTest>
#include <cmath>
#include <limits>

#include "analysis_kit/ai_service/detection_decoding.h"
#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/non_maximum_suppression.h"
#include "analysis_kit/face_verdict.h"
#include "analysis_kit/utils/image_utils.h"
#include "platform/device/device_info.h"

// The kit's results must be the same bits on every CPU, the phones' included, so that a box, a
// crop or a turn near a threshold falls the same way everywhere. The expected values below were
// worked out one rounded operation at a time, as the code writes them; a compiler that fuses a
// multiply and an add rounds once instead of twice and misses some of them in the last bit.

using kit::Anchor;
using kit::Detection;
using kit::Detector;
using kit::FaceVerdict;
using kit::ImageUtils;
using platform::DeviceInfo;
using platform::PlatformFlavour;

namespace {

// Seventeen significant digits tell any two distinct doubles apart, so a warning shows even a
// last-bit difference.
QString digits(double value) {
    return QString::number(value, 'g', 17);
}

// Exact equality that logs both values when they differ. It returns a result instead of failing,
// so a caller can report every wrong field before giving one verdict. Under == a +0 and a -0 count
// as the same.
bool sameBits(double actual, double expected, const QString& what) {
    if (actual == expected) {
        return true;
    }
    qWarning().noquote() << what << "is" << digits(actual) << "instead of" << digits(expected);
    return false;
}

// Accepts expected itself and the one double on each side of it. For 0.5 the range is 0.5 - 2^-54
// to 0.5 + 2^-53, because the spacing halves below a power of two.
bool withinOneUlp(double actual, double expected) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return actual >= std::nextafter(expected, -kInf) && actual <= std::nextafter(expected, kInf);
}

// Only the screen size and mask view are set; every other SdkConfig field keeps its default.
kit::SdkConfig config(QSizeF screen, kit::MaskView mask) {
    kit::SdkConfig cfg;
    cfg.screenSize = screen;
    cfg.maskView = mask;
    return cfg;
}

// The score and box are fixed, so only the landmarks vary between rows. Values are read as x, y
// pairs, and an odd trailing value is dropped.
Detection face(const QList<double>& landmarks) {
    Detection detection{0.95, 0.1, 0.2, 0.8, 0.7, {}};
    for (qsizetype k = 0; k + 1 < landmarks.size(); k += 2) {
        detection.landmarks.push_back({landmarks[k], landmarks[k + 1]});
    }
    return detection;
}

// An Android phone's screen of 1080 x 2210 pixels at 2.75 pixels a logical pixel.
constexpr double kPhoneW = 1080 / 2.75;
// These come to about 392.73 x 803.64 logical pixels, neither a whole number, so mask edges scaled
// onto an image seldom land on whole pixels.
constexpr double kPhoneH = 2210 / 2.75;

}  // namespace

// Each private slot is a test function. A slot ending in _data fills the table that its same-named
// test reads with QFETCH, giving one run per row.
class ExactResultsTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before every test function, so each one starts on the Other flavour
    // whatever an earlier one set.
    void init() { DeviceInfo::setFlavour(PlatformFlavour::Other); }

    // One box through the sigmoid and the decoder: anchor (centre x, centre y, height, width),
    // the model's 16 raw values and raw score.
    void decodedFaces_data() {
        QTest::addColumn<QList<double>>("anchor");
        QTest::addColumn<QList<double>>("raw");
        QTest::addColumn<double>("rawScore");
        QTest::addColumn<double>("score");
        QTest::addColumn<QList<double>>("box");
        QTest::addColumn<QList<double>>("landmarks");
        // Centre (5/32, 3/32) is cell 18 of the 16 x 16 grid, row 1 column 2. Raw x 13.7 / 256 =
        // 0.053515625 moves it to 0.209765625, and subtracting half of 97.9 / 256 = 0.382421875
        // gives xMin 0.0185546875.
        QTest::newRow("anchor 37 of the fine grid")
            << QList<double>{0.15625, 0.09375, 1, 1}
            << QList<double>{13.7, -21.3, 97.9, 88.1, -30.1, -40.9, 29.7, -41.3,
                             0.3,  5.9,   1.1,  33.3, -61.7, -9.1,  63.9, -8.7}
            << 2.3 << 0.9088770389851438
            << QList<double>{0.0185546875, -0.16152343749999998, 0.382421875, 0.344140625}
            << QList<double>{0.038671874999999994, -0.066015625, 0.272265625, -0.06757812499999999,
                             0.157421875,          0.116796875,  0.160546875, 0.223828125,
                             -0.08476562500000001, 0.058203125,  0.405859375, 0.059765625};
        // 700 - 512 = 188 = 31 x 6 + 2, so this is anchor 2 of cell 31 on the 8 x 8 grid. That
        // cell is row 3, column 7, hence the centre (7.5/8, 3.5/8).
        QTest::newRow("anchor 700 of the coarse grid")
            << QList<double>{0.9375, 0.4375, 1, 1}
            << QList<double>{-7.31, 11.9, 141.3, 152.7, -41.13, -29.9, 38.71, -31.07,
                             -2.2,  17.3, -1.9,  55.1,  -90.3,  2.7,   87.1,  4.1}
            << 6.1 << 0.9977621514787236
            << QList<double>{0.63296875, 0.18574218750000004, 0.5519531250000002, 0.596484375}
            << QList<double>{0.7768359375, 0.320703125, 1.0887109375, 0.3161328125,
                             0.92890625,   0.505078125, 0.930078125,  0.652734375,
                             0.584765625,  0.448046875, 1.277734375,  0.453515625};
        // Anchor 895 is the last of cell 63, row 7, column 7. sigmoid(1.4) ≈ 0.802 just clears the
        // 0.8 floor. The expected height sits a hair under 0.7 / 256 = 0.002734375, so this row
        // pins the rounding of the decoder's own steps, not just the ideal value.
        QTest::newRow("last anchor, a score just above the minimum")
            << QList<double>{0.9375, 0.9375, 1, 1}
            << QList<double>{100.1, -100.3, 255.9, 0.7, 1e-3, -1e-3, -77.77, 66.66,
                             0.1,   0.2,    0.3,   0.4, 0.5,  0.6,   0.7,    0.8}
            << 1.4 << 0.8021838885585817
            << QList<double>{0.8287109375000001, 0.5443359375, 0.9996093749999999,
                             0.0027343749999999556}
            << QList<double>{0.93750390625, 0.93749609375, 0.6337109375000001, 1.1978906249999999,
                             0.937890625,   0.93828125,    0.938671875,        0.9390625,
                             0.939453125,   0.93984375,    0.940234375,        0.940625};
        // Anchors of another size scale the raw values before the centre is added.
        QTest::newRow("anchor of 0.6 x 0.45")
            << QList<double>{0.3, 0.7, 0.45, 0.6}
            << QList<double>{13.7, -21.3, 97.9, 88.1, -30.1, -40.9, 29.7, -41.3,
                             0.3,  5.9,   1.1,  33.3, -61.7, -9.1,  63.9, -8.7}
            << 2.3 << 0.9088770389851438
            << QList<double>{0.21738281249999997, 0.585126953125, 0.22945312500000004,
                             0.15486328124999993}
            << QList<double>{0.22945312499999998, 0.62810546875,       0.369609375,
                             0.6274023437499999,  0.300703125,         0.71037109375,
                             0.302578125,         0.75853515625,       0.15539062499999998,
                             0.68400390625,       0.44976562499999995, 0.68470703125};
    }

    // Only one anchor is passed, so process sees one box. Its 16 raw values are x, y, width and
    // height, then six landmark pairs.
    void decodedFaces() {
        QFETCH(QList<double>, anchor);
        QFETCH(QList<double>, raw);
        QFETCH(double, rawScore);
        QFETCH(double, score);
        QFETCH(QList<double>, box);
        QFETCH(QList<double>, landmarks);

        const std::vector<Anchor> anchors = {{anchor[0], anchor[1], anchor[2], anchor[3]}};
        const std::vector<Detection> found = kit::process(
            Detector::options, {rawScore}, std::vector<double>(raw.begin(), raw.end()), anchors);

        QCOMPARE(found.size(), std::size_t(1));
        const Detection& d = found.front();
        // The score alone gets one ulp of slack; the box and landmarks must match bit for bit.
        QVERIFY2(withinOneUlp(d.score, score), qPrintable(digits(d.score)));
        bool same = sameBits(d.xMin, box[0], "xMin");
        // sameBits is evaluated before && same, so one failure never short-circuits the later
        // checks and every wrong field gets logged.
        same = sameBits(d.yMin, box[1], "yMin") && same;
        same = sameBits(d.width, box[2], "width") && same;
        same = sameBits(d.height, box[3], "height") && same;
        QCOMPARE(d.landmarks.size(), std::size_t(6));
        for (int k = 0; k < 6; ++k) {
            same = sameBits(d.landmarks[k].x, landmarks[2 * k], QString("landmark %1 x").arg(k)) &&
                   same;
            same =
                sameBits(d.landmarks[k].y, landmarks[2 * k + 1], QString("landmark %1 y").arg(k)) &&
                same;
        }
        QVERIFY(same);
    }

    // Every expected rectangle is in whole pixels, so each row checks how the scaled mask edges
    // get rounded. The card mask sits 16 logical pixels in from each side and is 228 tall.
    void cropRectangles_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QRectF>("mask");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("crop");
        const QRectF card(16, 210, kPhoneW - 32, 228);
        QTest::newRow("card mask, 720 x 1280")
            << QSizeF(kPhoneW, kPhoneH) << card << QSize(720, 1280) << QRect(73, 334, 575, 363);
        QTest::newRow("card mask, 1080 x 1920")
            << QSizeF(kPhoneW, kPhoneH) << card << QSize(1080, 1920) << QRect(109, 502, 862, 545);
        // This mask spans the full width and leaves 173 logical pixels above and below it.
        QTest::newRow("liveness mask, 480 x 640")
            << QSizeF(kPhoneW, kPhoneH) << QRectF(0, 173, kPhoneW, kPhoneH - 346) << QSize(480, 640)
            << QRect(84, 138, 313, 364);
        // 1080 x 2400 pixels at 2.625: the products land a hair off the halves.
        const double w = 1080 / 2.625;
        QTest::newRow("card mask on a taller screen")
            << QSizeF(w, 2400 / 2.625) << QRectF(16, 210, w - 32, 228) << QSize(1080, 1920)
            << QRect(142, 441, 797, 479);
    }

    void cropRectangles() {
        QFETCH(QSizeF, screen);
        QFETCH(QRectF, mask);
        QFETCH(QSize, image);
        QFETCH(QRect, crop);
        // The mask goes into the config as x, y, width, height, and cropRect reads it together
        // with the screen size.
        const auto cfg = config(screen, {mask.x(), mask.y(), mask.width(), mask.height()});
        QCOMPARE(ImageUtils::cropRect(image.width(), image.height(), cfg), crop);
    }

    // Landmarks as x, y pairs: right eye, left eye, nose tip, mouth, right ear, left ear.
    void headTurn_data() {
        QTest::addColumn<QList<double>>("landmarks");
        QTest::addColumn<double>("percent");
        QTest::newRow("turned right")
            << QList<double>{0.31, 0.37, 0.67, 0.39, 0.49, 0.55, 0.5, 0.73, 0.13, 0.45, 0.83, 0.47}
            << -13.513513513513487;
        QTest::newRow("turned left")
            << QList<double>{0.2931, 0.4117, 0.6173, 0.4021, 0.3977, 0.5893,
                             0.4411, 0.7613, 0.1517, 0.4709, 0.8123, 0.4471}
            << 24.20778522380629;
        QTest::newRow("further left")
            << QList<double>{0.41, 0.33, 0.71, 0.35, 0.66, 0.52, 0.6, 0.7, 0.33, 0.41, 0.91, 0.43}
            << 45.84681769147795;
    }

    // The same one-face detection is passed in both lists. The percent must match exactly: rows
    // named right expect a negative value and rows named left a positive one.
    void headTurn() {
        QFETCH(QList<double>, landmarks);
        QFETCH(double, percent);
        const Detection d = face(landmarks);
        QVERIFY(sameBits(FaceVerdict::detection({d}, {d}).percent, percent, "percent"));
    }

    // Two boxes whose overlap works out at exactly 0.3, which keeps both; rounded once less it
    // comes out above and the lower-scored box is dropped.
    void anOverlapOfExactlyTheThresholdKeepsBoth() {
        // Both boxes are 0.377 wide at the same y. The first spans x from 0.2739 to 0.6509 and the
        // second starts at 0.4769, so they share 0.174 of width. The overlap is then 0.174 /
        // (0.377 + 0.377 - 0.174) = 0.174 / 0.58 = 0.3, with the equal heights cancelling.
        const Detection first{0.97, 0.2739, 0.3691, 0.377, 0.3044, {}};
        const Detection second{0.91, 0.4769, 0.3691, 0.377, 0.3044, {}};
        const std::vector<Detection> kept = kit::origNms({first, second}, 640, 480);
        QCOMPARE(kept.size(), std::size_t(2));
        // The higher-scored box, 0.97, comes first in the result.
        QCOMPARE(kept[0], first);
        QCOMPARE(kept[1], second);
    }
};

// Expands to the executable's main, which runs every private slot of ExactResultsTest.
QTEST_MAIN(ExactResultsTest)
#include "exact_results_test.moc"
