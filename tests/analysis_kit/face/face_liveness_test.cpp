/*
 * Checks the occlusion classifier wrapper: which of its five scores wins for solid red, green and
 * blue crops, the shape and timing lines it logs, loading from the asset bundle with an "init
 * model" line only on the non-iOS flavour, and the logged empty result when the asset is missing.
 */
#include <QTest>

#include "analysis_kit/ai_service/face_liveness.h"
#include "analysis_kit/face_verdict.h"
#include "platform/device/device_info.h"
#include "support/generated_models.h"
#include "support/log_capture.h"
#include "support/test_asset_bundle.h"

using kit::FaceLiveness;
using platform::DeviceInfo;
using platform::PlatformFlavour;
using platform::RgbImage;

namespace {

RgbImage filled(int width, int height, uint32_t pixel) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

}  // namespace

class FaceLivenessTest : public QObject {
    Q_OBJECT

private slots:
    // Restores the default flavour after the iOS row has changed it.
    void cleanup() { DeviceInfo::setFlavour(PlatformFlavour::Other); }

    void classifiesTheCropWithChannelValuesAsTheyAre_data() {
        QTest::addColumn<uint32_t>("pixel");
        QTest::addColumn<int>("best");

        // The generated classifier ranks index 0 highest for red, 1 for green and 2 for blue.
        QTest::newRow("red: free face") << RgbImage::pack(250, 10, 10) << 0;
        QTest::newRow("green: hand") << RgbImage::pack(10, 250, 10) << 1;
        QTest::newRow("blue: mask") << RgbImage::pack(10, 10, 250) << 2;
    }

    void classifiesTheCropWithChannelValuesAsTheyAre() {
        QFETCH(uint32_t, pixel);
        QFETCH(int, best);

        auto model = platform::Interpreter::fromBuffer(GeneratedModels::occlusionClassifier());
        FaceLiveness liveness(model.get());
        // Capture starts after the model is built, so the counts below cover predict alone.
        LogCapture log;
        const auto scores = liveness.predict(filled(300, 180, pixel));

        QVERIFY(scores);
        QCOMPARE(scores->size(), std::size_t(5));
        QCOMPARE(kit::FaceVerdict::_getMaxIndex(*scores), best);
        // The logged tensor shape is [1, 224, 224, 3] even though the crop is 300 x 180, and the
        // line appears once per predict.
        QCOMPARE(log.linesStartingWith("tensor output = "),
                 QStringList{"tensor output = [1, 224, 224, 3]"});
        QCOMPARE(log.linesStartingWith("preprocess time for recog: ").size(), 1);
        QCOMPARE(log.linesStartingWith("Recog time: ").size(), 1);
    }

    void loadsFromTheAssetsAndAnnouncesItOnAndroid_data() {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<int>("initLines");

        QTest::newRow("Android") << false << 1;
        QTest::newRow("iOS") << true << 0;
    }

    void loadsFromTheAssetsAndAnnouncesItOnAndroid() {
        QFETCH(bool, ios);
        QFETCH(int, initLines);

        DeviceInfo::setFlavour(ios ? PlatformFlavour::IOS : PlatformFlavour::Other);
        TestAssetBundle bundle;
        bundle.install(FaceLiveness::modelAsset, GeneratedModels::occlusionClassifier());
        LogCapture log;
        FaceLiveness liveness;

        // The non-iOS flavour logs "init model" once while loading, and iOS logs nothing.
        QCOMPARE(log.lines().count("init model"), initLines);
        QVERIFY(liveness.interpreter());
        QVERIFY(liveness.predict(filled(50, 50, RgbImage::pack(0, 0, 255))));
    }

    void withoutModelPrintsAndGivesNothing() {
        TestAssetBundle emptyBundle;
        LogCapture log;
        FaceLiveness liveness;

        // A missing asset logs one creation error; predict then gives nothing, and its last log
        // line names the uninitialised interpreter.
        QCOMPARE(log.linesStartingWith("Error while creating interpreter: ").size(), 1);
        QVERIFY(!liveness.predict(filled(10, 10, 0)));
        QCOMPARE(log.lines().last(), QStringLiteral("Interpreter not initialized"));
    }
};

QTEST_MAIN(FaceLivenessTest)
#include "face_liveness_test.moc"
