/*
 * Checks the kit-wide interpreter thread count. It starts at one, and setInterpreterThreads turns
 * zero or negative requests into one. The detector, the face liveness classifier and the card
 * validator each load their model with that count. Generated models are installed in a test asset
 * bundle under each class's model asset name before the three objects are built. cleanup sets the
 * count back to one, so later rows start from the default.
 */
#include <QTest>

#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/face_liveness.h"
#include "analysis_kit/card_validation.h"
#include "analysis_kit/utils/kit_settings.h"
#include "support/generated_models.h"
#include "support/test_asset_bundle.h"

using kit::KitSettings;

namespace {

// Drops every picture handed to it. CardValidation needs a callback object to be built.
class Discard : public kit::CardValidationCallBack {
public:
    void takePicture(const platform::RgbImage&, kit::CardValidationClass, bool) override {}
};

}  // namespace

class KitSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { KitSettings::setInterpreterThreads(1); }

    // Test functions run in declaration order, so this one sees the count before any row has
    // changed it.
    void startsWithOneThread() { QCOMPARE(KitSettings::interpreterThreads(), 1); }

    void loadsEveryModelWithTheKitsThreads_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("threads");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("four") << 4 << 4;
        // Zero and negative requests both read back as 1.
        QTest::newRow("none counts as one") << 0 << 1;
        QTest::newRow("negative counts as one") << -3 << 1;
    }

    void loadsEveryModelWithTheKitsThreads() {
        QFETCH(int, asked);
        QFETCH(int, threads);
        TestAssetBundle bundle;
        bundle.install(kit::Detector::modelAsset, GeneratedModels::blazeFaceDetector());
        bundle.install(kit::FaceLiveness::modelAsset, GeneratedModels::occlusionClassifier());
        bundle.install(kit::CardLiveness::modelAsset, GeneratedModels::cardClassifier());
        KitSettings::setInterpreterThreads(asked);
        QCOMPARE(KitSettings::interpreterThreads(), threads);

        kit::Detector detector;
        kit::FaceLiveness liveness;
        Discard callBack;
        kit::CardValidation card(kit::SdkConfig{}, callBack);
        // QTRY_VERIFY spins the event loop until the card model's interpreter exists or the wait
        // times out. The detector and the liveness model are checked at once.
        QTRY_VERIFY(card.cardLiveness().interpreter());
        QVERIFY(detector.interpreter());
        QVERIFY(liveness.interpreter());
        QCOMPARE(detector.interpreter()->options().threads, threads);
        QCOMPARE(liveness.interpreter()->options().threads, threads);
        QCOMPARE(card.cardLiveness().interpreter()->options().threads, threads);
    }
};

QTEST_MAIN(KitSettingsTest)
#include "kit_settings_test.moc"
