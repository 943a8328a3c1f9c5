/*
 * Drives the face detector with generated models whose raw box and score tensors are set by hand,
 * so every expected coordinate can be worked out from those raw values. The tests cover box and
 * landmark decoding, sigmoid scoring, suppression of overlapping boxes and of a known false box,
 * nearest neighbour input scaling, loading from the asset bundle, and the logged failure when no
 * model is present.
 */
#include <QTest>
#include <cmath>

#include "analysis_kit/ai_service/detector.h"
#include "support/generated_models.h"
#include "support/log_capture.h"
#include "support/test_asset_bundle.h"

using kit::Detection;
using kit::Detector;
using platform::Interpreter;
using platform::RgbImage;

namespace {

// Anchor 100 is cell (2, 3) of the 16 x 16 grid: centre (2.5 / 16, 3.5 / 16).
constexpr int kAnchor = 100;
// Raw offsets the test expects to be decoded at 1/256 per unit: 12.8 and -25.6 move the centre by
// 0.05 and -0.1, 64 and 76.8 give a width of 0.25 and a height of 0.3, and the remaining twelve
// values are six landmark x, y pairs offset from the anchor centre.
const std::array<float, 16> kBox = {12.8f, -25.6f, 64, 76.8f, -12.8f, 0, 12.8f, 0,
                                    0,     12.8f,  0,  25.6f, -25.6f, 0, 25.6f, 0};

RgbImage filled(int width, int height, uint32_t pixel) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

// The absolute tolerance of 1e-5 absorbs float rounding in the decoded coordinates.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-5;
}

}  // namespace

class FaceDetectorTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheFaceTheModelPutsAtAnAnchor() {
        auto model = Interpreter::fromBuffer(GeneratedModels::faceDetector(kAnchor, kBox, 4.0f));
        Detector detector(model.get());

        const auto found = detector.predict(filled(640, 480, RgbImage::pack(200, 150, 120)));
        QVERIFY(found);
        QCOMPARE(found->size(), std::size_t(1));
        const Detection& face = found->front();
        const double cx = 2.5 / 16 + 0.05;
        const double cy = 3.5 / 16 - 0.1;
        // The raw score 4 goes through the logistic function, so the expected score is about
        // 0.982.
        QVERIFY(near(face.score, 1 / (1 + std::exp(-4.0))));
        // The box is centred at (cx, cy), so xMin is cx minus half the 0.25 width and yMin is cy
        // minus half the 0.3 height.
        QVERIFY(near(face.xMin, cx - 0.125));
        QVERIFY(near(face.yMin, cy - 0.15));
        QVERIFY(near(face.width, 0.25));
        QVERIFY(near(face.height, 0.3));
        QCOMPARE(face.landmarks.size(), std::size_t(6));
        // Landmark 0 x uses kBox[4] = -12.8, a shift of -0.05; landmark 3 y uses kBox[11] = 25.6
        // and landmark 5 x uses kBox[14] = 25.6, both a shift of +0.1.
        QVERIFY(near(face.landmarks[0].x, 2.5 / 16 - 0.05));
        QVERIFY(near(face.landmarks[3].y, 3.5 / 16 + 0.1));
        QVERIFY(near(face.landmarks[5].x, 2.5 / 16 + 0.1));
    }

    void overlappingFacesLeaveTheBestAndTheFalseBoxGoes() {
        // There are 896 anchors of 16 values each; a raw score of -100 gives a sigmoid near zero,
        // so only the anchors set below yield detections here.
        std::vector<float> boxes(896 * 16, 0.0f);
        std::vector<float> scores(896, -100.0f);
        // Two anchors of the same cell: the same box, scored 3 and 5.
        std::copy(kBox.begin(), kBox.end(), boxes.begin() + 512 * 16);
        std::copy(kBox.begin(), kBox.end(), boxes.begin() + 513 * 16);
        scores[512] = 3;
        scores[513] = 5;
        // The model's known false box (0.89, 0.02, 0.09, 0.09) at the top right anchor, scored
        // highest.
        const std::array<float, 4> falseBox = {float((0.935 - 7.5 / 8) * 256),
                                               float((0.065 - 0.5 / 8) * 256), 23.04f, 23.04f};
        // Offsets count from the anchor centre (7.5 / 8, 0.5 / 8), so the decoded centre is
        // (0.935, 0.065), and 23.04 / 256 = 0.09 puts xMin at 0.89 and yMin at 0.02.
        std::copy(falseBox.begin(), falseBox.end(), boxes.begin() + 554 * 16);
        scores[554] = 9;
        auto model = Interpreter::fromBuffer(GeneratedModels::faceDetector(boxes, scores));
        Detector detector(model.get());

        const auto found = detector.predict(filled(256, 256, RgbImage::pack(0, 0, 0)));
        QVERIFY(found);
        // Of the two identical boxes only the one scored 5 survives, and the false box is dropped
        // despite its score of 9, leaving one detection scored sigmoid(5).
        QCOMPARE(found->size(), std::size_t(1));
        QVERIFY(near(found->front().score, 1 / (1 + std::exp(-5.0))));
    }

    void inputIsNearestNeighbourScaledToMinusOneToOne() {
        auto model = Interpreter::fromBuffer(GeneratedModels::faceDetector(kAnchor, kBox, 4.0f));
        Detector detector(model.get());
        RgbImage image(2, 1);
        image.setPixel(0, 0, RgbImage::pack(255, 0, 51));
        image.setPixel(1, 0, RgbImage::pack(127, 128, 204));

        // Shape {1, 2, 4, 3} asks for a 2 x 4 image with three channels; the 2 x 1 source is
        // stretched, so columns 0 and 1 take the left pixel and columns 2 and 3 the right one.
        const std::vector<float> input = detector.getProcessedImage(image, {1, 2, 4, 3});
        // Each channel maps as (v - 127.5) / 127.5: 255 gives 1, 0 gives -1 and 51 gives -0.6,
        // while 127, 128 and 204 give -0.5 / 127.5, 0.5 / 127.5 and 0.6.
        const std::vector<float> left = {1.0f, -1.0f, -0.6f};
        const std::vector<float> right = {-0.5f / 127.5f, 0.5f / 127.5f, 0.6f};
        QCOMPARE(input.size(), std::size_t(2 * 4 * 3));
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 4; ++x) {
                const std::vector<float>& expected = x < 2 ? left : right;
                for (int c = 0; c < 3; ++c) {
                    // Values run row by row and pixel by pixel, with each pixel's three channels
                    // adjacent.
                    QVERIFY(near(input[(row * 4 + x) * 3 + c], expected[c]));
                }
            }
        }
    }

    void loadsTheModelFromTheAssets() {
        TestAssetBundle bundle;
        bundle.install(Detector::modelAsset, GeneratedModels::faceDetector(kAnchor, kBox, 4.0f));
        // Default construction reads the model installed under Detector::modelAsset.
        Detector detector;

        const auto found = detector.predict(filled(300, 300, RgbImage::pack(9, 9, 9)));
        QVERIFY(found);
        QCOMPARE(found->size(), std::size_t(1));
    }

    void withoutModelPrintsAndGivesNothing() {
        TestAssetBundle emptyBundle;
        LogCapture log;
        Detector detector;

        // A missing model is reported once at construction; predict then returns a result that
        // tests false and logs that the interpreter is not initialized.
        QCOMPARE(log.linesStartingWith("Error while creating interpreter: ").size(), 1);
        QVERIFY(!detector.predict(filled(10, 10, 0)));
        QCOMPARE(log.lines().last(), QStringLiteral("Interpreter not initialized"));
    }
};

QTEST_MAIN(FaceDetectorTest)
#include "face_detector_test.moc"
