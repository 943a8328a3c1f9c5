/*
 * Checks the dashed separator by grabbing a one-pixel strip and measuring runs of its dash colour.
 * It also checks that the place-of-issue label's width follows the window width.
 */
#include <QTest>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_dashed_seperator.h"
#include "ekyc/components/ekyc_label_info_cmnd.h"

using namespace ekyc;

namespace {

// A run of dash-coloured pixels: its left edge and its length.
struct Dash {
    int left;
    int width;
};

// Scans row 0 left to right, extending the last run when a pixel touches it and starting a new run
// otherwise; only exact colour matches count.
QList<Dash> dashesIn(const QImage& line, QRgb colour) {
    QList<Dash> dashes;
    for (int x = 0; x < line.width(); ++x) {
        if (line.pixel(x, 0) != colour) {
            continue;
        }
        if (!dashes.isEmpty() && dashes.last().left + dashes.last().width == x) {
            ++dashes.last().width;
        } else {
            dashes.append({x, 1});
        }
    }
    return dashes;
}

}  // namespace

class EKycDashedSeperatorTest : public QObject {
    Q_OBJECT

private slots:
    void drawsOneDashPerTenOfWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dashes");
        // The dash count is width / 10 rounded down: 9 gives 0 and 109 gives 10.
        QTest::newRow("9") << 9 << 0;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("100") << 100 << 10;
        QTest::newRow("109") << 109 << 10;
    }

    void drawsOneDashPerTenOfWidth() {
        QFETCH(int, width);
        QFETCH(int, dashes);
        QWidget window;
        window.setPalette(QPalette(Qt::white));
        window.setAutoFillBackground(true);
        auto* rule = new EKycDashedSeperator(&window);
        rule->setGeometry(0, 0, width, 1);
        window.resize(200, 10);
        window.show();

        // The grab covers the full 200-pixel row, so pixels past the rule are white and add no
        // dashes.
        const QList<Dash> drawn = dashesIn(window.grab(QRect(0, 0, 200, 1)).toImage(), 0xFFDFE2E3);
        QCOMPARE(drawn.size(), dashes);
        for (const Dash& dash : drawn) {
            QCOMPARE(dash.width, 5);
        }
        // With more than one dash, the first starts at 0 and the last ends at the width. At 100
        // wide the last starts at 95, so 95 px spread over 9 gaps averages about 10.6, and each
        // spacing may differ from the first by 1.
        if (dashes > 1) {
            QCOMPARE(drawn.first().left, 0);
            QCOMPARE(drawn.last().left + 5, width);
            const int gap = drawn[1].left - drawn[0].left;
            for (int i = 1; i < drawn.size(); ++i) {
                QVERIFY(qAbs(drawn[i].left - drawn[i - 1].left - gap) <= 1);
            }
        }
    }

    void placeOfIssueIsScreenWidthLess96() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* shortValue = new EKycLabelInfoCMND("Hà Nội", &window);
        auto* longValue = new EKycLabelInfoCMND(
            "Cục Cảnh sát quản lý hành chính về trật tự xã hội, Bộ Công an, Hà Nội", &window);
        column->addWidget(shortValue);
        column->addWidget(longValue);
        column->addStretch();
        window.resize(360, 780);
        window.show();
        // 360 − 96 = 264 for both values; the long one wraps and grows taller instead of wider.
        QCOMPARE(shortValue->width(), 264);
        QCOMPARE(longValue->width(), 264);
        QVERIFY(longValue->height() > shortValue->height());

        // At 400 wide the label follows to 304.
        window.resize(400, 780);
        QCOMPARE(longValue->width(), 304);
    }
};

QTEST_MAIN(EKycDashedSeperatorTest)
#include "ekyc_dashed_seperator_test.moc"
