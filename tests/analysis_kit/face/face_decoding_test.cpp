/*
 * Checks how raw detector output becomes detections: decodeBox for one anchor, process for whole
 * score and value arrays, and convertToDetections for scores already past the sigmoid. Each test
 * builds the 896 anchors and a raw array of 16 values per box, mostly zeros, so only the chosen
 * box matters. Raw offsets are in units where 256 model pixels make 1, so kFace's 25.6 moves a
 * centre by 0.1.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "analysis_kit/ai_service/anchors.h"
#include "analysis_kit/ai_service/detection_decoding.h"
#include "analysis_kit/ai_service/detector.h"

using kit::Detection;
using kit::Detector;

namespace {

constexpr int kBoxes = 896;
constexpr int kValues = 16;

// A logit of -100 gives a sigmoid near 4e-44, far under the floor, so only boxes a test raises are
// kept.
std::vector<double> silentScores() {
    return std::vector<double>(kBoxes, -100.0);
}

// Box i's raw values: x, y, w, h, then the six keypoints, all in model input pixels.
void setBox(std::vector<double>& raw, int i, const std::vector<double>& values) {
    // Box i occupies slots i x 16 to i x 16 + 15.
    std::copy(values.begin(), values.end(), raw.begin() + i * kValues);
}

// After scaling, this is a centre offset of (0.1, -0.05), a size of 0.2 x 0.1, and keypoints at x
// offsets of ±0.1 and ±0.2 and y offsets of -0.05 and 0.05.
const std::vector<double> kFace = {25.6, -12.8, 51.2, 25.6, -25.6, -12.8, 25.6, -12.8,
                                   0,    0,     0,    12.8, -51.2, 0,     51.2, 0};

}  // namespace

class FaceDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void decodesBoxAndKeypointsAroundTheAnchor() {
        const auto anchors = kit::getAnchors(Detector::anchors);
        std::vector<double> raw(kBoxes * kValues, 0.0);
        setBox(raw, 2, kFace);

        // Anchor 2 is the first anchor of the second cell, centre (3/32, 1/32). decodeBox returns
        // yMin, xMin, yMax, xMax, then six keypoints as x, y pairs.
        const std::vector<double> box = kit::decodeBox(raw, 2, anchors, Detector::options);
        const double cx = 3.0 / 32 + 0.1;
        const double cy = 1.0 / 32 - 0.05;
        const std::vector<double> expected = {cy - 0.05,
                                              cx - 0.1,
                                              cy + 0.05,
                                              cx + 0.1,
                                              3.0 / 32 - 0.1,
                                              cy,
                                              cx,
                                              cy,
                                              3.0 / 32,
                                              1.0 / 32,
                                              3.0 / 32,
                                              1.0 / 32 + 0.05,
                                              3.0 / 32 - 0.2,
                                              1.0 / 32,
                                              3.0 / 32 + 0.2,
                                              1.0 / 32};
        QCOMPARE(box.size(), expected.size());
        for (std::size_t i = 0; i < box.size(); ++i) {
            // Unlike the bit-exact test, sums such as 3/32 + 0.1 here only need to agree to within
            // 1e-12.
            QVERIFY2(std::abs(box[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
        }
    }

    // Box 513 is the second anchor of the first stride-32 cell, centre (1/16, 1/16). Its yMin is
    // that centre, minus 0.05 for the offset, minus 0.05 for half the height.
    void detectionTakesLeftTopAndSizeFromTheBox() {
        const auto anchors = kit::getAnchors(Detector::anchors);
        std::vector<double> raw(kBoxes * kValues, 0.0);
        setBox(raw, 513, kFace);
        std::vector<double> scores = silentScores();
        scores[513] = 5;

        const std::vector<Detection> found = kit::process(Detector::options, scores, raw, anchors);
        QCOMPARE(found.size(), std::size_t(1));
        const Detection& face = found.front();
        QCOMPARE(face.score, 1 / (1 + std::exp(-5.0)));
        QVERIFY(std::abs(face.xMin - (1.0 / 16 + 0.1 - 0.1)) < 1e-12);
        QVERIFY(std::abs(face.yMin - (1.0 / 16 - 0.05 - 0.05)) < 1e-12);
        QVERIFY(std::abs(face.width - 0.2) < 1e-12);
        QVERIFY(std::abs(face.height - 0.1) < 1e-12);
        QCOMPARE(face.landmarks.size(), std::size_t(6));
        // Keypoint 4 had raw x -51.2, which is -0.2; keypoint 1 had raw y -12.8, which is -0.05.
        QVERIFY(std::abs(face.landmarks[4].x - (1.0 / 16 - 0.2)) < 1e-12);
        QVERIFY(std::abs(face.landmarks[1].y - (1.0 / 16 - 0.05)) < 1e-12);
    }

    void scoresAreClippedLogitsThroughTheSigmoid_data() {
        QTest::addColumn<double>("raw");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<double>("score");

        // Detections need a score of at least 0.8, so sigmoid(0) = 0.5 and sigmoid(1) ≈ 0.731 fall
        // short. A logit of 500 still scores 1 to within 1e-9, and NaN yields no detection.
        QTest::newRow("0 gives 0.5") << 0.0 << false << 0.0;
        QTest::newRow("1 gives 0.7311") << 1.0 << false << 0.0;
        QTest::newRow("1.4 gives 0.8022") << 1.4 << true << 0.80218388855;
        QTest::newRow("500 clipped to 100") << 500.0 << true << 1.0;
        QTest::newRow("-500 clipped to -100") << -500.0 << false << 0.0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << 0.0;
    }

    void scoresAreClippedLogitsThroughTheSigmoid() {
        QFETCH(double, raw);
        QFETCH(bool, kept);
        QFETCH(double, score);

        const auto anchors = kit::getAnchors(Detector::anchors);
        std::vector<double> scores = silentScores();
        scores[7] = raw;
        const auto found = kit::process(Detector::options, scores,
                                        std::vector<double>(kBoxes * kValues, 0.0), anchors);
        QCOMPARE(found.size(), std::size_t(kept ? 1 : 0));
        if (kept) {
            QVERIFY(std::abs(found.front().score - score) < 1e-9);
        }
    }

    // convertToDetections uses the scores as given, with no sigmoid, which is why 0.8 comes back
    // unchanged. 0.8 is kept and 0.79999999 is not, so a score equal to the floor passes.
    void minimumScoreItselfPasses() {
        const auto anchors = kit::getAnchors(Detector::anchors);
        std::vector<double> scores(kBoxes, 0.0);
        scores[3] = 0.8;
        scores[4] = 0.79999999;
        const auto found = kit::convertToDetections(std::vector<double>(kBoxes * kValues, 0.0),
                                                    anchors, scores, Detector::options);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found.front().score, 0.8);
        // With every raw value zero, the box collapses onto anchor 3's centre, x = 3/32.
        QCOMPARE(found.front().xMin, 3.0 / 32);
    }

    void shortOutputsAreReadOnlyAsFarAsTheyGo() {
        const auto anchors = kit::getAnchors(Detector::anchors);
        const std::vector<double> scores(kBoxes, 100.0);
        // 53 values hold three whole boxes and part of a fourth, so only three of the 896 high
        // scores become detections. Two scores against full values give two, so the shorter input
        // bounds the count.
        const std::vector<double> raw(3 * kValues + 5, 0.0);
        QCOMPARE(kit::process(Detector::options, scores, raw, anchors).size(), std::size_t(3));
        QCOMPARE(kit::process(Detector::options, std::vector<double>(2, 100.0),
                              std::vector<double>(kBoxes * kValues, 0.0), anchors)
                     .size(),
                 std::size_t(2));
    }
};

QTEST_MAIN(FaceDecodingTest)
#include "face_decoding_test.moc"
