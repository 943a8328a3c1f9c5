/*
 * Checks the face verdict helpers with Qt Test: the triangle area, the head-turn percent from two
 * landmark areas, the detection and liveness verdicts, and the name and messages of result
 * classes. Each data function fills a table of rows that its paired slot fetches by column name
 * and checks row by row. The head-turn sign depends on the platform flavour, which slots set on
 * the shared DeviceInfo and cleanup puts back to Other. The liveness slot builds its whole-frame
 * list from facesInFrame copies of one turned face, while each row supplies the in-mask list and
 * the class scores.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "analysis_kit/face_verdict.h"
#include "platform/device/device_info.h"

using kit::Detection;
using kit::FaceValidationClass;
using kit::FaceValidationClassExt;
using kit::FaceVerdict;
using platform::DeviceInfo;
using platform::PlatformFlavour;

namespace {

// Ear, eye and mouth make a right-side triangle of area 0.04 and a left one of 0.02.
Detection turnedFace(double width = 0.6, double height = 0.6) {
    // The box takes the given width and height. The default 0.6 × 0.6 passes the size check in the
    // liveness rows, while 0.5 × 0.7 does not.
    Detection face{0.95, 0.2, 0.2, width, height, {}};
    // The points at indices 0, 4 and 3 form a triangle of area 0.04: a base of 0.2 along y = 0.4,
    // with the apex 0.4 below it. Points 1, 5 and 3 form one of area 0.02, on a base of 0.1.
    face.landmarks = {{0.4, 0.4}, {0.6, 0.4}, {0.5, 0.6}, {0.5, 0.8}, {0.2, 0.4}, {0.7, 0.4}};
    return face;
}

}  // namespace

class FaceVerdictTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function, and after each data row of it, so a row that sets iOS does
    // not flip the sign for the next one.
    void cleanup() { DeviceInfo::setFlavour(PlatformFlavour::Other); }

    void triangleAreaIsTheBoundingBoxLessItsCorners() {
        QCOMPARE(FaceVerdict::triangleArea(0, 0, 1, 0, 0, 1), 0.5);
        // The bounding box is 2 × 2 = 4. Taking away the corner triangles of 1, 0.5 and 1 leaves
        // 1.5.
        QCOMPARE(FaceVerdict::triangleArea(0, 0, 2, 1, 1, 2), 1.5);
    }

    void headTurnPercentFromTheTwoAreas_data() {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("a2");
        QTest::addColumn<double>("percent");

        for (bool ios : {true, false}) {
            // The percent flips sign between iOS and other flavours, so each row is written once
            // and negated for the non-iOS flavour.
            const double sign = ios ? 1 : -1;
            const char* flavour = ios ? "iOS" : "Android";
            QTest::addRow("%s a1 = a2", flavour) << ios << 0.3 << 0.3 << 0.0;
            // 0.2 against 0.1 gives 500/9, about 55.56. Equal areas give 0, and a zero area on
            // either side gives ±100.
            QTest::addRow("%s a1 = 2 a2", flavour) << ios << 0.2 << 0.1 << sign * 500.0 / 9;
            QTest::addRow("%s a2 = 0", flavour) << ios << 0.2 << 0.0 << sign * 100;
            QTest::addRow("%s a1 = 0", flavour) << ios << 0.0 << 0.2 << -sign * 100;
        }
    }

    void headTurnPercentFromTheTwoAreas() {
        QFETCH(bool, ios);
        QFETCH(double, a1);
        QFETCH(double, a2);
        QFETCH(double, percent);

        DeviceInfo::setFlavour(ios ? PlatformFlavour::IOS : PlatformFlavour::Other);
        // The call passes (a2, a1). The tolerance is needed because 500/9 has no exact binary
        // value.
        QVERIFY(std::abs(FaceVerdict::computePercent(a2, a1) - percent) < 1e-9);
    }

    void detectionVerdict_data() {
        QTest::addColumn<std::vector<Detection>>("all");
        QTest::addColumn<std::vector<Detection>>("inMask");
        QTest::addColumn<FaceValidationClass>("result");
        QTest::addColumn<double>("percent");

        const Detection face = turnedFace();
        // Two faces anywhere in the frame win over the single face in the mask. With no face in
        // the mask the verdict is NO_FACE. A face found only in the crop is still VALID.
        QTest::newRow("two faces in the frame")
            << std::vector<Detection>{face, face} << std::vector<Detection>{face}
            << FaceValidationClass::TWO_FACE << 0.0;
        QTest::newRow("face outside the rectangle")
            << std::vector<Detection>{face} << std::vector<Detection>{}
            << FaceValidationClass::NO_FACE << 0.0;
        // The expected 500/9 matches the a1 = 2 a2 row, so the 0.04 triangle takes the a1 place
        // and the 0.02 triangle the a2 place.
        QTest::newRow("face only found in the crop")
            << std::vector<Detection>{} << std::vector<Detection>{face}
            << FaceValidationClass::VALID << 500.0 / 9;
    }

    void detectionVerdict() {
        QFETCH(std::vector<Detection>, all);
        QFETCH(std::vector<Detection>, inMask);
        QFETCH(FaceValidationClass, result);
        QFETCH(double, percent);

        // The expected percents in the rows are the iOS ones.
        DeviceInfo::setFlavour(PlatformFlavour::IOS);
        const kit::DetectionVerdict verdict = FaceVerdict::detection(all, inMask);
        QCOMPARE(verdict.result, result);
        QVERIFY(std::abs(verdict.percent - percent) < 1e-9);
    }

    void livenessVerdict_data() {
        using Scores = std::optional<std::vector<float>>;
        QTest::addColumn<int>("facesInFrame");
        QTest::addColumn<std::vector<Detection>>("inMask");
        QTest::addColumn<Scores>("scores");
        QTest::addColumn<FaceValidationClass>("result");

        // The score order, as these rows show it: index 0 is the free face (VALID), 1 is HAND, 2
        // is MASK and 4 is COVER.
        const std::vector<Detection> one{turnedFace()};
        QTest::newRow("free face")
            << 1 << one << Scores({0.9f, 0, 0, 0, 0.1f}) << FaceValidationClass::VALID;
        QTest::newRow("mask") << 1 << one << Scores({0.1f, 0.1f, 0.7f, 0.1f, 0})
                              << FaceValidationClass::MASK;
        // The tie between indices 1 and 3 goes to the lower index.
        QTest::newRow("equal maxima: the first wins")
            << 1 << one << Scores({0, 0.4f, 0.1f, 0.4f, 0.1f}) << FaceValidationClass::HAND;
        QTest::newRow("cover") << 1 << one << Scores({0, 0, 0, 0, 1}) << FaceValidationClass::COVER;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // NaN is never taken as the highest score, so the first real maximum, at index 1, decides.
        // When every score is NaN, or the maximum lies at an index past the known classes, the
        // verdict is NO_FACE.
        QTest::newRow("NaN first is no free face")
            << 1 << one << Scores({nan, 0.9f, 0.05f, 0, 0}) << FaceValidationClass::HAND;
        QTest::newRow("all NaN") << 1 << one << Scores(std::vector<float>(5, nan))
                                 << FaceValidationClass::NO_FACE;
        QTest::newRow("unknown class")
            << 1 << one << Scores({0, 0, 0, 0, 0, 1}) << FaceValidationClass::NO_FACE;
        // Size is checked before the scores, so 0.5 × 0.7 stays SMALL_FACE even when the scores
        // say mask with certainty.
        QTest::newRow("0.5 x 0.7 is small")
            << 1 << std::vector<Detection>{turnedFace(0.5, 0.7)} << Scores({1, 0, 0, 0, 0})
            << FaceValidationClass::SMALL_FACE;
        QTest::newRow("small overrides the mask")
            << 1 << std::vector<Detection>{turnedFace(0.5, 0.7)} << Scores({0, 0, 1, 0, 0})
            << FaceValidationClass::SMALL_FACE;
        QTest::newRow("0.6 x 0.6 is not small")
            << 1 << std::vector<Detection>{turnedFace(0.6, 0.6)} << Scores({1, 0, 0, 0, 0})
            << FaceValidationClass::VALID;
        // Without scores, one face in the frame gives NO_FACE and two give TWO_FACE. Two faces in
        // the mask give TWO_FACE even with free-face scores.
        QTest::newRow("no scores, one face")
            << 1 << one << Scores() << FaceValidationClass::NO_FACE;
        QTest::newRow("no scores, two faces")
            << 2 << one << Scores() << FaceValidationClass::TWO_FACE;
        QTest::newRow("two in the rectangle")
            << 2 << std::vector<Detection>{turnedFace(), turnedFace()} << Scores({1, 0, 0, 0, 0})
            << FaceValidationClass::TWO_FACE;
    }

    void livenessVerdict() {
        QFETCH(int, facesInFrame);
        QFETCH(std::vector<Detection>, inMask);
        QFETCH(std::optional<std::vector<float>>, scores);
        QFETCH(FaceValidationClass, result);

        const std::vector<Detection> all(facesInFrame, turnedFace());
        QCOMPARE(FaceVerdict::liveness(all, inMask, scores), result);
    }

    void resultTexts_data() {
        QTest::addColumn<FaceValidationClass>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("vn");

        QTest::newRow("valid") << FaceValidationClass::VALID << "VALID"
                               << "Valid Face"
                               << "Khuôn mặt hợp lệ";
        QTest::newRow("mask keeps the final blank") << FaceValidationClass::MASK << "MASK"
                                                    << "Make sure your face is unobstructed"
                                                    << "Đảm bảo khuôn mặt không bị che khuất ";
        QTest::newRow("two faces") << FaceValidationClass::TWO_FACE << "TWO_FACE"
                                   << "Make sure there is only 1 face in the frame"
                                   << "Đảm bảo chỉ có 1 khuôn mặt trong khung hình";
        QTest::newRow("small") << FaceValidationClass::SMALL_FACE << "SMALL_FACE"
                               << "Please move your face closer to the oval"
                               << "Đưa mặt lại gần khung chụp";
        QTest::newRow("never produced") << FaceValidationClass::INVALID << "INVALID"
                                        << "InValid Face"
                                        << "Không tồn tại";
    }

    void resultTexts() {
        QFETCH(FaceValidationClass, value);
        QFETCH(QString, name);
        QFETCH(QString, en);
        QFETCH(QString, vn);

        QCOMPARE(FaceValidationClassExt::name(value), name);
        QCOMPARE(FaceValidationClassExt::enMessage(value), en);
        QCOMPARE(FaceValidationClassExt::vnMessage(value), vn);
        // toString puts the type name and a dot before the enum name.
        QCOMPARE(FaceValidationClassExt::toString(value), "FaceValidationClass." + name);
    }
};

QTEST_MAIN(FaceVerdictTest)
#include "face_verdict_test.moc"
