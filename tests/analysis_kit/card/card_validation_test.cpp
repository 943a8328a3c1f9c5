/*
 * Tests the card check end to end with generated classifier models installed as the model asset: a
 * synthetic camera frame is turned upright, cropped under the card mask and classified, and the
 * recorder keeps each takePicture call so that its class, verdict and crop size can be checked. It
 * also covers the model's background load (a capture before it finishes, a failed load,
 * destruction while it runs), the GPU choice per platform, frames that cannot be converted, how
 * pixels become model input, and the names and messages of steps and classes.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "analysis_kit/card_validation.h"
#include "platform/device/device_info.h"
#include "support/camera_frames.h"
#include "support/generated_models.h"
#include "support/log_capture.h"
#include "support/test_asset_bundle.h"
#include "test_models.h"

using kit::CardLiveness;
using kit::CardValidation;
using kit::CardValidationClass;
using kit::CardValidationClassExt;
using kit::CardValidationError;
using kit::SdkConfig;
using kit::ValidationStep;
using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::PlatformFlavour;
using platform::RgbImage;

// Registered so these types can be columns of data-driven rows.
Q_DECLARE_METATYPE(CardValidationClass)
Q_DECLARE_METATYPE(ValidationStep)
Q_DECLARE_METATYPE(std::vector<float>)

namespace {

using C = CardValidationClass;

// One takePicture call as received: the crop that was judged, its class and whether it passed.
struct Capture {
    RgbImage image;
    CardValidationClass cardClass;
    bool valid;
};

// Keeps every callback in arrival order; each test that judges one frame expects exactly one
// entry.
class Recorder : public kit::CardValidationCallBack {
public:
    void takePicture(const RgbImage& image, CardValidationClass cardClass, bool valid) override {
        calls.push_back({image, cardClass, valid});
    }
    std::vector<Capture> calls;
};

enum class Colour { Red, Green, Blue };

struct Yuv {
    int y, u, v;
};

// YUV triples the test models tell apart; the red one converts to pure red (255, 0, 0), the "red"
// row of convertsOnePixel in the image tests.
Yuv yuvOf(Colour colour) {
    switch (colour) {
        case Colour::Red:
            return {76, 85, 255};
        case Colour::Green:
            return {150, 44, 21};
        default:
            return {29, 255, 107};
    }
}

// The capture rectangle of a 720 x 1280 upright image under the card mask on a 400 x 800 screen.
const QRect kCardRect(66, 336, 589, 365);

// A 400 x 800 screen with the card mask at (16, 210) sized 368 x 228, and back camera "0" with its
// sensor turned 90 degrees, so a 1280 x 720 Android frame is 720 x 1280 once upright; kCardRect is
// the rectangle the image tests expect for that size and mask.
SdkConfig cardConfig(ValidationStep step) {
    return SdkConfig{QSizeF(400, 800),
                     {16, 210, 368, 228},
                     step,
                     {"0", platform::CameraLensDirection::Back, 90}};
}

// An Android back-camera frame (1280 x 720, sensor turned 90 degrees) whose card rectangle,
// once upright, has `card` colour and the rest `background`.
CameraImage androidFrame(Colour card, Colour background) {
    const int width = 1280;
    const int height = 720;
    // Turned clockwise, source (sx, sy) lands at (height - 1 - sy, sx).
    auto at = [&](int sx, int sy) {
        // The upright position is tested against kCardRect, so the card sits where the crop will
        // look once the frame is turned; source (0, 0), for example, lands at (719, 0), right of
        // the rectangle, and takes the background.
        return yuvOf(kCardRect.contains(height - 1 - sy, sx) ? card : background);
    };
    // Each chroma sample takes the colour at the top-left pixel of its 2 x 2 block, so a block
    // that straddles the card's edge takes the colour of that one pixel.
    return camera_frames::yuv420(
        width, height,
        {.luma = [&](int sx, int sy) { return uint8_t(at(sx, sy).y); },
         .u = [&](int cx, int cy) { return uint8_t(at(2 * cx, 2 * cy).u); },
         .v = [&](int cx, int cy) { return uint8_t(at(2 * cx, 2 * cy).v); },
         .chromaSizes = false});
}

// An iOS frame: BGRA, already upright, one colour.
CameraImage iosFrame(uint8_t red, uint8_t green, uint8_t blue, int width = 400, int height = 800) {
    // iOS frames get no turn, so the 400 x 800 default equals the screen and the mask maps one to
    // one.
    return camera_frames::solidBgra(width, height, red, green, blue);
}

}  // namespace

Q_DECLARE_METATYPE(Colour)

class CardValidationTest : public QObject {
    Q_OBJECT

private slots:
    // The flavour is global state, so each test hands it back as Other for the next.
    void cleanup() { platform::DeviceInfo::setFlavour(PlatformFlavour::Other); }

    // Each row holds model bytes, page, card colour, and the class and verdict expected: a valid
    // card of the wrong side becomes invalid_SIDE, a class the model already finds invalid keeps
    // its own name, and a passport passes on either page.
    void judgesTheCardUnderTheMask_data() {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<ValidationStep>("step");
        QTest::addColumn<Colour>("card");
        QTest::addColumn<CardValidationClass>("cardClass");
        QTest::addColumn<bool>("valid");
        // red -> valid_front_CCCD, green -> valid_back_CCCD, blue -> valid_PASSPORT
        const QByteArray sides = GeneratedModels::cardClassifier();
        // red -> invalid_spotlight_CMND_front, green -> valid_front_chip, blue -> background
        const QByteArray others =
            GeneratedModels::bytes(tflitegen::TestModels::colourClassifier(224, 26, 15, 17, 0));
        const auto front = ValidationStep::CARDFRONT;
        const auto back = ValidationStep::CARDBACK;
        QTest::newRow("front on the front page")
            << sides << front << Colour::Red << C::valid_front_CCCD << true;
        QTest::newRow("back on the front page")
            << sides << front << Colour::Green << C::invalid_SIDE << false;
        QTest::newRow("back on the back page")
            << sides << back << Colour::Green << C::valid_back_CCCD << true;
        QTest::newRow("front on the back page")
            << sides << back << Colour::Red << C::invalid_SIDE << false;
        QTest::newRow("passport on the front page")
            << sides << front << Colour::Blue << C::valid_PASSPORT << true;
        QTest::newRow("passport on the back page")
            << sides << back << Colour::Blue << C::valid_PASSPORT << true;
        // An invalid class from the model is passed on as it is, not replaced by invalid_SIDE.
        QTest::newRow("spotlight kept on the front page")
            << others << front << Colour::Red << C::invalid_spotlight_CMND_front << false;
        // valid_front_chip is a front class, so on the back page it turns into invalid_SIDE.
        QTest::newRow("chip front on the back page")
            << others << back << Colour::Green << C::invalid_SIDE << false;
        QTest::newRow("background on the front page")
            << others << front << Colour::Blue << C::invalid_background << false;
    }

    void judgesTheCardUnderTheMask() {
        QFETCH(QByteArray, model);
        QFETCH(ValidationStep, step);
        QFETCH(Colour, card);
        QFETCH(CardValidationClass, cardClass);
        QFETCH(bool, valid);
        TestAssetBundle bundle;
        bundle.install(CardLiveness::modelAsset, model);
        Recorder recorder;
        CardValidation validation(cardConfig(step), recorder);
        // The model loads in the background, and detect throws until it has; QTRY_VERIFY runs the
        // event loop until the interpreter exists.
        QTRY_VERIFY(validation.cardLiveness().interpreter());

        // Around the card lies another colour, so only a correct crop gives the card's class.
        const Colour background = card == Colour::Blue ? Colour::Red : Colour::Blue;
        validation.detect(androidFrame(card, background));

        QCOMPARE(recorder.calls.size(), std::size_t(1));
        QCOMPARE(recorder.calls[0].cardClass, cardClass);
        QCOMPARE(recorder.calls[0].valid, valid);
        const RgbImage& judged = recorder.calls[0].image;
        // The crop is the mask mapped onto the 720 x 1280 upright image, so its size is
        // kCardRect's 589 x 365, not the mask's 368 x 228.
        QCOMPARE(QSize(judged.width(), judged.height()), kCardRect.size());
    }

    void judgesIosFramesAsTheyCome() {
        platform::DeviceInfo::setFlavour(PlatformFlavour::IOS);
        TestAssetBundle bundle;
        bundle.install(CardLiveness::modelAsset, GeneratedModels::cardClassifier());
        Recorder recorder;
        CardValidation validation(cardConfig(ValidationStep::CARDBACK), recorder);
        QTRY_VERIFY(validation.cardLiveness().interpreter());
        // On iOS the interpreter is created without the GPU delegate.
        QVERIFY(!validation.cardLiveness().interpreter()->options().useGpuDelegate);

        // 400 x 800 like the screen: no turn, the mask maps one to one.
        validation.detect(iosFrame(10, 200, 30));
        QCOMPARE(recorder.calls.size(), std::size_t(1));
        QCOMPARE(recorder.calls[0].cardClass, C::valid_back_CCCD);
        QVERIFY(recorder.calls[0].valid);
        QCOMPARE(recorder.calls[0].image.width(), 368);
        QCOMPARE(recorder.calls[0].image.height(), 228);
        // The first pixel of the crop keeps the frame's own colour, so BGRA input reaches the
        // model unchanged.
        QCOMPARE(recorder.calls[0].image.pixel(0, 0), RgbImage::pack(10, 200, 30));
    }

    // The Other flavour takes the Android path here and asks for the GPU delegate.
    void asksForTheGpuDelegateOnAndroid() {
        platform::DeviceInfo::setFlavour(PlatformFlavour::Other);
        TestAssetBundle bundle;
        bundle.install(CardLiveness::modelAsset, GeneratedModels::cardClassifier());
        Recorder recorder;
        CardValidation validation(cardConfig(ValidationStep::CARDFRONT), recorder);
        QTRY_VERIFY(validation.cardLiveness().interpreter());
        QVERIFY(validation.cardLiveness().interpreter()->options().useGpuDelegate);
    }

    void refusesACaptureBeforeTheModelLoaded() {
        TestAssetBundle bundle;
        bundle.install(CardLiveness::modelAsset, GeneratedModels::cardClassifier());
        LogCapture log;
        Recorder recorder;
        CardValidation validation(cardConfig(ValidationStep::CARDFRONT), recorder);
        // Straight after construction the load has not finished: detect throws, logs exactly one
        // line and calls nothing back.
        QVERIFY_THROWS_EXCEPTION(CardValidationError,
                                 validation.detect(androidFrame(Colour::Red, Colour::Blue)));
        QCOMPARE(log.lines(), QStringList{"Interpreter not initialized"});
        QVERIFY(recorder.calls.empty());
        // Once loaded, the same entry judges.
        QTRY_VERIFY(validation.cardLiveness().interpreter());
        // The same object judges once the load is done; the earlier refusal leaves nothing behind.
        validation.detect(androidFrame(Colour::Red, Colour::Blue));
        QCOMPARE(recorder.calls.size(), std::size_t(1));
    }

    // No asset is installed, so the load fails.
    void staysWithoutAModelWhenTheLoadFails() {
        TestAssetBundle bundle;
        LogCapture log;
        Recorder recorder;
        CardValidation validation(cardConfig(ValidationStep::CARDFRONT), recorder);
        // The failure is logged once, later and asynchronously, and the line names the path under
        // assets/.
        QTRY_COMPARE(log.linesStartingWith("Error while creating interpreter: ").size(), 1);
        QVERIFY(log.lines()[0].contains("assets/" + CardLiveness::modelAsset));
        QVERIFY_THROWS_EXCEPTION(CardValidationError,
                                 validation.detect(androidFrame(Colour::Red, Colour::Blue)));
        // After a failed load, detect keeps refusing in the same way as before one finished.
        QCOMPARE(log.lines().last(), QString("Interpreter not initialized"));
        QVERIFY(recorder.calls.empty());
    }

    void refusesFramesItCannotConvert() {
        TestAssetBundle bundle;
        bundle.install(CardLiveness::modelAsset, GeneratedModels::cardClassifier());
        LogCapture log;
        Recorder recorder;
        CardValidation validation(cardConfig(ValidationStep::CARDFRONT), recorder);
        QTRY_VERIFY(validation.cardLiveness().interpreter());
        CameraImage jpeg = iosFrame(255, 0, 0);
        // A BGRA frame marked as JPEG cannot be read.
        jpeg.format = ImageFormatGroup::Jpeg;
        QVERIFY_THROWS_EXCEPTION(CardValidationError, validation.detect(jpeg));
        CameraImage noPixelStride = androidFrame(Colour::Red, Colour::Blue);
        // Without a chroma pixel stride the YUV layout cannot be read.
        noPixelStride.planes[1].bytesPerPixel.reset();
        QVERIFY_THROWS_EXCEPTION(CardValidationError, validation.detect(noPixelStride));
        QVERIFY(recorder.calls.empty());
        // Unreadable frames throw without a log line, unlike a missing interpreter.
        QVERIFY(log.lines().isEmpty());
    }

    void survivesRemovalBeforeTheLoadFinished() {
        TestAssetBundle bundle;
        bundle.install(CardLiveness::modelAsset, GeneratedModels::cardClassifier());
        LogCapture log;
        Recorder recorder;
        { CardValidation gone(cardConfig(ValidationStep::CARDFRONT), recorder); }
        CardValidation next(cardConfig(ValidationStep::CARDFRONT), recorder);
        QTRY_VERIFY(next.cardLiveness().interpreter());
        QVERIFY(log.lines().isEmpty());
    }

    void feedsTheModelRawChannelValues() {
        RgbImage image(4, 2);
        for (int x = 0; x < 4; ++x) {
            image.setPixel(x, 0, RgbImage::pack(10 * x, 100, 250));
            image.setPixel(x, 1, RgbImage::pack(255, 0, 7 * x));
        }
        CardLiveness liveness;
        // The shape {1, 1, 2, 3} asks for six values, and they equal the raw channels of pixels
        // (0, 0) and (2, 0), that is (0, 100, 250) and (20, 100, 250), with no scaling to the
        // range 0 to 1.
        const auto input = liveness.getProcessedImage(image, {1, 1, 2, 3});
        QCOMPARE(input, (std::vector<float>{0, 100, 250, 20, 100, 250}));
        // The first input size stays.
        QCOMPARE(liveness.getProcessedImage(image, {1, 2, 4, 3}).size(), std::size_t(6));
    }

    void namesTheSides() {
        // Step names take the form ValidationStep.<value>.
        QCOMPARE(kit::toString(ValidationStep::CARDFRONT), QString("ValidationStep.CARDFRONT"));
        QCOMPARE(kit::toString(ValidationStep::CARDBACK), QString("ValidationStep.CARDBACK"));
    }

    // Each row pairs a class with its name and its user message; background and cut edge share one
    // message, hand cover and spotlight another.
    void namesAndWordsTheClasses_data() {
        QTest::addColumn<CardValidationClass>("cardClass");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString frame = "Hãy đặt thẻ bên trong khung chụp";
        const QString glare = "Tránh để thẻ bị chói sáng hoặc che khuất thông tin";
        QTest::newRow("background")
            << C::invalid_background << "CardValidationClass.invalid_background" << frame;
        QTest::newRow("cut edge") << C::invalid_cut_edge_CHIP_back
                                  << "CardValidationClass.invalid_cut_edge_CHIP_back" << frame;
        QTest::newRow("hand cover") << C::invalid_hand_cover_CMND_front
                                    << "CardValidationClass.invalid_hand_cover_CMND_front" << glare;
        QTest::newRow("spotlight") << C::invalid_spotlight_CCCD_back
                                   << "CardValidationClass.invalid_spotlight_CCCD_back" << glare;
        QTest::newRow("front chip") << C::valid_front_chip << "CardValidationClass.valid_front_chip"
                                    << "Mặt trước CCCD găn chíp hợp lệ";
        QTest::newRow("back CMND") << C::valid_back_CMND << "CardValidationClass.valid_back_CMND"
                                   << "Mặt sau CMND hợp lệ";
        QTest::newRow("passport") << C::valid_PASSPORT << "CardValidationClass.valid_PASSPORT"
                                  << "Hộ chiếu hợp lệ";
        QTest::newRow("side") << C::invalid_SIDE << "CardValidationClass.invalid_SIDE"
                              << "Hãy sử dụng đúng mặt thẻ";
    }

    void namesAndWordsTheClasses() {
        QFETCH(CardValidationClass, cardClass);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(CardValidationClassExt::toString(cardClass), text);
        QCOMPARE(CardValidationClassExt::message(cardClass), message);
    }
};

// QTEST_MAIN supplies the application and event loop that the QTRY checks and the background load
// run on.
QTEST_MAIN(CardValidationTest)
#include "card_validation_test.moc"
