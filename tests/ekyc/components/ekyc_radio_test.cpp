/*
 * Checks that EKycRadio calls back once per tap on its picture, its text or the empty space at its
 * right end, yet leaves its selection unchanged; only setSelected swaps the picture, checked by
 * comparing pixmap cache keys with EKycAssets pixmaps.
 */
#include <QLabel>
#include <QTest>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_radio.h"
#include "ekyc/utils/ekyc_assets.h"

using namespace ekyc;

class EKycRadioTest : public QObject {
    Q_OBJECT

private slots:
    void tapAnywhereCallsBackAndThePageDecidesTheSelection() {
        int taps = 0;
        EKycRadio radio(false, "Số điện thoại của bạn", [&] { ++taps; });
        radio.resize(328, 24);
        radio.show();
        QLabel* picture = radio.findChildren<QLabel*>().first();
        // The cache keys match only when the label's pixmap shares its data with the one
        // EKycAssets returns for that path.
        QCOMPARE(picture->pixmap().cacheKey(),
                 EKycAssets::pixmap("./assets/images/ic_radio.png").cacheKey());

        QTest::mouseClick(picture, Qt::LeftButton);
        QTest::mouseClick(radio.findChild<EKycMediumText*>(), Qt::LeftButton);
        // x 326 at y 12 lies past the text, near the middle of the 24-pixel height.
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(radio.width() - 2, 12));
        QCOMPARE(taps, 3);
        QVERIFY(!radio.isSelected());

        radio.setSelected(true);
        QCOMPARE(picture->pixmap().cacheKey(),
                 EKycAssets::pixmap("./assets/images/ic_radio_active.png").cacheKey());
    }
};

QTEST_MAIN(EKycRadioTest)
#include "ekyc_radio_test.moc"
