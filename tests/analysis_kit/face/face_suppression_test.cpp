/*
 * Pins down the two filters applied to raw detections: score-ordered overlap suppression and
 * removal of one fixed false box. Detections are compared by their surviving scores, so each row
 * shows both which boxes remain and in what order.
 */
#include <QTest>

#include "analysis_kit/ai_service/incorrect_detection_removal.h"
#include "analysis_kit/ai_service/non_maximum_suppression.h"

using kit::Detection;

namespace {

Detection box(double score, double xMin, double yMin, double width, double height) {
    // Only score and geometry matter here, so landmarks are left empty.
    return Detection{score, xMin, yMin, width, height, {}};
}

std::vector<double> scoresOf(const std::vector<Detection>& detections) {
    std::vector<double> scores;
    for (const Detection& d : detections) {
        scores.push_back(d.score);
    }
    return scores;
}

}  // namespace

class FaceSuppressionTest : public QObject {
    Q_OBJECT

private slots:
    void suppressesOverlapsAboveThreshold_data() {
        QTest::addColumn<std::vector<Detection>>("detections");
        QTest::addColumn<std::vector<double>>("keptScores");

        // On a 1 x 1 image pixels equal fractions, so an overlap of exactly 0.3 stays exact.
        const Detection whole = box(0.9, 0, 0, 1, 1);
        QTest::newRow("nothing") << std::vector<Detection>{} << std::vector<double>{};
        // Intersection 0.3 over union 1 gives an overlap of exactly 0.3, which does not suppress;
        // output is sorted by score, so 0.9 comes first.
        QTest::newRow("overlap of exactly 0.3 keeps both")
            << std::vector<Detection>{box(0.85, 0, 0, 1, 0.3), whole}
            << std::vector<double>{0.9, 0.85};
        // At 0.31 the overlap passes the limit and the lower-scored box is removed.
        QTest::newRow("overlap of 0.31 removes the lower")
            << std::vector<Detection>{whole, box(0.85, 0, 0, 1, 0.31)} << std::vector<double>{0.9};
        QTest::newRow("apart, highest first")
            << std::vector<Detection>{box(0.85, 0, 0, 0.2, 0.2), box(0.95, 0.5, 0.5, 0.2, 0.2)}
            << std::vector<double>{0.95, 0.85};
        // The boxes span x 0 to 0.4, 0.1 to 0.5 and 0.3 to 0.7: the first two overlap 0.12 / 0.20
        // = 0.6, so the second goes; the second and third would overlap about 0.33, but the second
        // is already removed; the first and third overlap 0.04 / 0.28, about 0.14, so the third
        // stays.
        QTest::newRow("a removed box suppresses nothing")
            << std::vector<Detection>{box(0.95, 0, 0, 0.4, 0.4), box(0.9, 0.1, 0, 0.4, 0.4),
                                      box(0.85, 0.3, 0, 0.4, 0.4)}
            << std::vector<double>{0.95, 0.85};
        // Two boxes that do not overlap but share the score 0.9 leave a single entry.
        QTest::newRow("equal scores: only the first takes part")
            << std::vector<Detection>{box(0.9, 0, 0, 0.2, 0.2), box(0.9, 0.5, 0.5, 0.2, 0.2)}
            << std::vector<double>{0.9};
    }

    void suppressesOverlapsAboveThreshold() {
        QFETCH(std::vector<Detection>, detections);
        QFETCH(std::vector<double>, keptScores);

        // An image width and height of 1 keep pixel and fractional coordinates equal.
        QCOMPARE(scoresOf(kit::origNms(detections, 1, 1)), keptScores);
    }

    void equalScoresKeepTheFirstDetection() {
        const Detection first = box(0.9, 0, 0, 0.2, 0.2);
        const auto kept = kit::origNms({first, box(0.9, 0.5, 0.5, 0.2, 0.2)}, 1, 1);
        // The surviving detection equals the first one, position included.
        QCOMPARE(kept, std::vector<Detection>{first});
    }

    void removesTheLastFixedFalseBox_data() {
        QTest::addColumn<std::vector<Detection>>("detections");
        QTest::addColumn<std::vector<double>>("remaining");

        const Detection falseBox = box(0.91, 0.8949, 0.02, 0.0851, 0.0949);
        // Matching is on values scaled by 100 and rounded: 0.8949, 0.02, 0.0851 and 0.0949 give
        // 89, 2, 9 and 9, so this box is removed.
        QTest::newRow("rounds to 89, 2, 9, 9")
            << std::vector<Detection>{box(0.95, 0.3, 0.3, 0.2, 0.2), falseBox}
            << std::vector<double>{0.95};
        // 0.8951 rounds to 90, so this box does not match and stays.
        QTest::newRow("x rounds to 90")
            << std::vector<Detection>{box(0.91, 0.8951, 0.02, 0.0851, 0.0949)}
            << std::vector<double>{0.91};
        // Both boxes match, but only the later one in the list is removed.
        QTest::newRow("two: only the later goes")
            << std::vector<Detection>{box(0.97, 0.89, 0.02, 0.09, 0.09),
                                      box(0.95, 0.3, 0.3, 0.2, 0.2), falseBox}
            << std::vector<double>{0.97, 0.95};
    }

    void removesTheLastFixedFalseBox() {
        QFETCH(std::vector<Detection>, detections);
        QFETCH(std::vector<double>, remaining);

        QCOMPARE(scoresOf(kit::removeInCorrectIndex(detections)), remaining);
    }
};

QTEST_MAIN(FaceSuppressionTest)
#include "face_suppression_test.moc"
