#include <QTest>
#include <limits>
#include <vector>

#include "analysis_kit/card_validation.h"
#include "analysis_kit/face_verdict.h"

using kit::CardValidation;
using kit::FaceVerdict;

// Both classifiers read their verdict from the highest score; a NaN from a broken model must
// never be that score.
class HighestScoreTest : public QObject {
    Q_OBJECT

private slots:
    void picksTheFirstHighestRealScore_data() {
        QTest::addColumn<std::vector<float>>("scores");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("face");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        std::vector<float> tie(26, 0.01f);
        tie[3] = 0.4f;
        tie[17] = 0.4f;
        QTest::newRow("tie of 3 and 17") << tie << 3 << 3;
        QTest::newRow("single highest") << std::vector<float>{0.1f, 0.2f, 0.7f} << 2 << 2;
        QTest::newRow("NaN among scores") << std::vector<float>{0.2f, nan, 0.5f, nan} << 2 << 2;
        QTest::newRow("NaN first") << std::vector<float>{nan, 0.9f, 0.05f} << 1 << 1;
        QTest::newRow("NaN last") << std::vector<float>{0.3f, 0.6f, nan} << 1 << 1;
        QTest::newRow("infinity wins") << std::vector<float>{0.3f, inf, nan} << 1 << 1;
        QTest::newRow("all negative") << std::vector<float>{-3.0f, -1.0f, -2.0f} << 1 << 1;
        // The card model's first class is the background; the face model's is a free face, so
        // with nothing real to pick the face verdict must not land there.
        QTest::newRow("all NaN") << std::vector<float>(26, nan) << 0 << -1;
        QTest::newRow("empty") << std::vector<float>() << 0 << -1;
    }

    void picksTheFirstHighestRealScore() {
        QFETCH(std::vector<float>, scores);
        QFETCH(int, card);
        QFETCH(int, face);
        QCOMPARE(CardValidation::_getMaxIndex(scores), card);
        QCOMPARE(FaceVerdict::_getMaxIndex(scores), face);
    }
};

QTEST_MAIN(HighestScoreTest)
#include "highest_score_test.moc"
