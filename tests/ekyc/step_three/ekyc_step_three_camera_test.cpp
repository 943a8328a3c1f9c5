/*
 * Drives the step-three camera pages (front card, back card and liveness) against synthetic
 * cameras installed through CameraController's factory, and checks preview geometry, that the card
 * window shows what the kit crops, what shows through the overlay frames, button layout, and the
 * messages a page gives when it cannot capture. init installs a factory that reads scene_ and
 * refusal_ when each controller is made, so a test must set them before it opens a page. open
 * hands the camera list to the step-one notifier and pushes the page; previewOf, messageOf and
 * captureButtonOf hide the difference between card and liveness pages. cleanup drops the harness
 * before it clears the factory and the asset bundle.
 */
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <optional>

#include "analysis_kit/ai_service/card_liveness.h"
#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/face_liveness.h"
#include "analysis_kit/utils/image_utils.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_back_camera.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_card_camera.h"
#include "ekyc/step_three/ekyc_step_three_front_camera.h"
#include "ekyc/step_three/ekyc_step_three_liveness.h"
#include "ekyc/step_three/ekyc_step_three_liveness_record_button.h"
#include "ekyc/step_three/ekyc_step_three_picture.h"
#include "platform/camera/camera_exception.h"
#include "platform/camera/camera_preview.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/inference/tf_lite_library.h"
#include "platform/ui/app_host.h"
#include "platform/ui/navigator.h"
#include "support/generated_models.h"
#include "support/layout_check.h"
#include "support/log_capture.h"
#include "support/module_harness.h"
#include "support/test_asset_bundle.h"

using namespace ekyc;
using platform::CameraController;
using platform::SyntheticCameraController;

namespace {

// What the sensor sees, before any turn: wider than high, as every camera delivers it.
const QSize kFrame(480, 270);
// Fill colour of the default frame; previewShowsThroughTheFrames expects exactly this colour
// wherever the overlay leaves the preview open.
const QColor kScene(220, 30, 30);

}  // namespace

// The camera pages with synthetic cameras: a phone's sensor lies on its side (90 or 270), a
// desktop camera stands upright (0).
class EKycStepThreeCameraTest : public QObject {
    Q_OBJECT

private slots:
    // Clears what an earlier test set, so a scene or a refusal never reaches the next test's
    // cameras.
    void init() {
        scene_ = QImage();
        refusal_.reset();
        CameraController::setFactory([this](const platform::CameraDescription& camera,
                                            platform::ResolutionPreset preset, bool audio) {
            SyntheticCameraController::Options options;
            // The scene is copied when the controller is made, so changing scene_ later does not
            // reach a camera that is already open.
            options.generator = [scene = scene_](int) {
                if (!scene.isNull()) {
                    return scene;
                }
                // Without a scene every frame is a plain kFrame-sized image in kScene.
                QImage frame(kFrame, QImage::Format_RGB32);
                frame.fill(kScene);
                return frame;
            };
            // A refusal set by the test makes this controller's initialisation fail with that
            // exception.
            options.initializeError = refusal_;
            return std::make_shared<SyntheticCameraController>(camera, preset, audio, options);
        });
        // Built after the factory is installed, so every page it shows gets synthetic cameras.
        module_ = std::make_unique<ModuleHarness>();
    }

    // The harness and its pages go first, so their controllers are released while the factory is
    // still the synthetic one.
    void cleanup() {
        module_.reset();
        CameraController::setFactory({});
        bundle_.reset();
    }

    // Worked sizes: a 90 or 270 sensor turns 480 x 270 into 270 x 480, and covering 780 high
    // scales it by 780 / 480 = 1.625, giving 438.75 x 780. A desktop frame stays 480 x 270, and
    // 780 / 270 = 2.889 gives 1386.67 x 780. In every row the height decides the scale.
    void previewKeepsTheFramesShape_data() {
        QTest::addColumn<bool>("liveness");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("shown");
        // A phone frame stands upright (270 x 480) and covers the page on both: 780 high.
        QTest::newRow("card page, phone") << false << 90 << QSizeF(438.75, 780);
        QTest::newRow("liveness page, phone") << true << 270 << QSizeF(438.75, 780);
        // A desktop frame (360 x 202.5 once fitted) covers the page on both.
        QTest::newRow("card page, desktop") << false << 0 << QSizeF(1386.67, 780);
        QTest::newRow("liveness page, desktop") << true << 0 << QSizeF(1386.67, 780);
    }

    // The page opens on the front card page or the liveness page, with both cameras lying at the
    // row's orientation.
    void previewKeepsTheFramesShape() {
        QFETCH(bool, liveness);
        QFETCH(int, orientation);
        QFETCH(QSizeF, shown);
        auto* page = open(liveness ? Kind::Liveness : Kind::Front, phoneCameras(orientation));
        QTRY_VERIFY(previewOf(page) && previewOf(page)->isVisible());
        auto* preview = qobject_cast<platform::CameraPreview*>(previewOf(page));
        QVERIFY(preview);
        QTRY_VERIFY(!preview->image().isNull());

        // Each edge may be off by one pixel from the expected size, and the box must be centred on
        // the page to within a pixel.
        const QRect box = preview->geometry();
        QVERIFY(qAbs(box.width() - shown.width()) <= 1);
        QVERIFY(qAbs(box.height() - shown.height()) <= 1);
        QVERIFY(qAbs(box.center().x() - page->rect().center().x()) <= 1);
        QVERIFY(qAbs(box.center().y() - page->rect().center().y()) <= 1);
        // Undistorted: the box has the shape of the picture it shows.
        const QSize picture = preview->image().size();
        // orientation % 180 is non-zero for 90 and 270, which are the cases where the shown
        // picture is the sensor frame transposed.
        QCOMPARE(picture, orientation % 180 ? kFrame.transposed() : kFrame);
        // The aspects may differ by under 1%, which leaves room for the integer rounding of the
        // box.
        const double boxAspect = double(box.width()) / box.height();
        const double pictureAspect = double(picture.width()) / picture.height();
        QVERIFY2(qAbs(boxAspect / pictureAspect - 1) < 0.01,
                 qPrintable(QStringLiteral("box %1 x %2 shows a picture of %3 x %4")
                                .arg(box.width())
                                .arg(box.height())
                                .arg(picture.width())
                                .arg(picture.height())));
        // It covers the page, as the kit expects when it cuts out its rectangle.
        QVERIFY(box.contains(page->rect()));
    }

    // Two screens, three orientations and two sides give twelve rows.
    void cardWindowShowsWhatTheKitCrops_data() {
        QTest::addColumn<bool>("front");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("screen");
        for (const QSize screen : {QSize(360, 780), QSize(320, 640)}) {
            for (const int orientation : {90, 270, 0}) {
                for (const bool front : {true, false}) {
                    QTest::addRow("%s, sensor %d, %dx%d", front ? "front" : "back", orientation,
                                  screen.width(), screen.height())
                        << front << orientation << screen;
                }
            }
        }
    }

    // Every pixel of the sensor's frame names its own place: the window's corners show the
    // places the kit's crop starts and ends with.
    void cardWindowShowsWhatTheKitCrops() {
        // Each row resizes the window, opens a card page and compares the preview's window corners
        // with the corners of the kit's own crop.
        QFETCH(bool, front);
        QFETCH(int, orientation);
        QFETCH(QSize, screen);
        // Only the card model is installed; the kit needs it for its config.
        installCardModel();
        // A 1280 x 720 frame needs the high bits that positionFrame packs into blue, since both
        // sides exceed 255.
        scene_ = positionFrame(QSize(1280, 720));
        // The window is resized and settled before the page opens, so the page lays itself out at
        // this screen size from the start.
        platform::AppHost::window()->resize(screen);
        LayoutCheck::settle(platform::AppHost::window());
        auto* page = qobject_cast<EKycStepThreeCardCamera*>(
            open(front ? Kind::Front : Kind::Back, phoneCameras(orientation)));
        auto* preview = qobject_cast<platform::CameraPreview*>(page->preview());
        QTRY_VERIFY(preview && preview->isVisible() && !preview->image().isNull());
        // The kit's screen size must equal the page size, otherwise the crop and the drawn window
        // would live in different coordinates.
        QCOMPARE(page->sdkConfig()->screenSize, QSizeF(page->size()));

        // Rebuilds the frame the controller streams and runs the kit's own upright and crop steps
        // on it, so the crop comes from the kit, not from the test.
        const auto frame =
            SyntheticCameraController::frameFrom(scene_, platform::ImageFormatGroup::Bgra8888);
        const auto upright = kit::ImageUtils::uprightImage(frame, *page->sdkConfig());
        QVERIFY(upright);
        const platform::RgbImage crop = kit::ImageUtils::cropImage(*upright, *page->sdkConfig());
        const QImage shown = preview->grab().toImage();
        // The capture window's rectangle in page coordinates, which is the space the kit's mask is
        // given in.
        const QRect window(page->captureWindow()->mapTo(page, QPoint()),
                           page->captureWindow()->size());
        const QList<QPoint> windowCorners{window.topLeft(), window.topRight(), window.bottomLeft(),
                                          window.bottomRight()};
        // The crop's corner pixels, matched in order with the window's corners above.
        const QList<QPoint> cropCorners{{0, 0},
                                        {crop.width() - 1, 0},
                                        {0, crop.height() - 1},
                                        {crop.width() - 1, crop.height() - 1}};
        for (int i = 0; i < 4; ++i) {
            // Shifts each corner from page to preview coordinates, because the grab covers only
            // the preview.
            const QPoint inPreview = windowCorners[i] - preview->pos();
            const QPoint seen = placeOf(shown.pixel(inPreview));
            const uint32_t cut = crop.pixel(cropCorners[i].x(), cropCorners[i].y());
            // The crop packs its pixels in its own format; unpacking into a QRgb lets placeOf read
            // the place back.
            const QPoint judged =
                placeOf(qRgb(platform::RgbImage::red(cut), platform::RgbImage::green(cut),
                             platform::RgbImage::blue(cut)));
            // Up to 4 source pixels of Manhattan distance are allowed between what is drawn and
            // what is cut.
            QVERIFY2((seen - judged).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("corner %1: the window shows %2,%3, the kit cuts "
                                               "%4,%5")
                                    .arg(i)
                                    .arg(seen.x())
                                    .arg(seen.y())
                                    .arg(judged.x())
                                    .arg(judged.y())));
        }
        // Screenshots are saved for one row per side only, the 360 x 780 screen with sensor 90.
        if (screen == QSize(360, 780) && orientation == 90) {
            // The page and, beside it, what the kit cut out: the same part of the scene.
            const QString name = front ? QStringLiteral("ekyc_step_three_front_camera_scene")
                                       : QStringLiteral("ekyc_step_three_back_camera_scene");
            module_->saveScreenshot(name + QStringLiteral(".png"));
            // The crop is saved next to the page screenshot so the two can be compared by eye.
            crop.toQImage().save(QStringLiteral(EKYC_TEST_OUTPUT_DIR "/") + name +
                                 QStringLiteral("_crop.png"));
        }
    }

    // (180, 314) lies inside the card window and (180, 120) in the header above it; (180, 390)
    // lies inside the face oval and (20, 260) by the page's left edge, outside it.
    void previewShowsThroughTheFrames_data() {
        QTest::addColumn<bool>("liveness");
        QTest::addColumn<QPoint>("open");
        QTest::addColumn<QPoint>("covered");
        // The card window spans 16..344 x 200..428; the face oval lies around the page's middle.
        QTest::newRow("card window") << false << QPoint(180, 314) << QPoint(180, 120);
        QTest::newRow("face frame") << true << QPoint(180, 390) << QPoint(20, 260);
    }

    void previewShowsThroughTheFrames() {
        QFETCH(bool, liveness);
        QFETCH(QPoint, open);
        QFETCH(QPoint, covered);
        // this-> is needed because the fetched QPoint named open hides the member function.
        auto* page = this->open(liveness ? Kind::Liveness : Kind::Front, phoneCameras(90));
        QTRY_VERIFY(previewOf(page) && previewOf(page)->isVisible());
        auto* preview = qobject_cast<platform::CameraPreview*>(previewOf(page));
        QVERIFY(preview);
        QTRY_VERIFY(!preview->image().isNull());
        QTest::qWait(20);  // the last rebuild has been drawn

        // The whole page is grabbed, so the overlay drawn above the preview is included.
        const QImage shown = page->grab().toImage();
        // Where the frame is open the scene shows unaltered; where it is covered the page paints
        // white.
        QCOMPARE(shown.pixelColor(open), kScene);
        QCOMPARE(shown.pixelColor(covered), QColor(Qt::white));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave(
            liveness ? QStringLiteral("liveness_preview.png")
                     : QStringLiteral("ekyc_step_three_front_camera_preview.png")));
    }

    // 200 header, 228 window, 16 + 34 + 80 above the 80 px buttons; a short screen takes what
    // it lacks from the 80 px gap, never from the window.
    void cardButtonsKeepTheirGapWhereThereIsRoom_data() {
        // With 360 x 780 the button top is 200 + 228 + 16 + 34 + 80 = 558. On 640 high, buttons at
        // 558 would end at 638 and need 16 below, reaching 654, so the gap gives up 14 and the top
        // becomes 640 - 16 - 80 = 544.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("top");
        QTest::newRow("360 x 780") << QSize(360, 780) << 558;
        QTest::newRow("320 x 640") << QSize(320, 640) << 640 - 16 - 80;
    }

    // Unlike the crop test, the page opens first and the window is resized under it, so the layout
    // must follow a later resize.
    void cardButtonsKeepTheirGapWhereThereIsRoom() {
        QFETCH(QSize, window);
        QFETCH(int, top);
        installCardModel();
        auto* page = qobject_cast<EKycStepThreeCardCamera*>(open(Kind::Front, phoneCameras(90)));
        platform::AppHost::window()->resize(window);
        LayoutCheck::settle(platform::AppHost::window());
        // QTRY waits for the relayout after the resize; the window's top and height must then be
        // unchanged by the screen size.
        QTRY_COMPARE(page->captureButton()->mapTo(page, QPoint()).y(), top);
        QCOMPARE(page->captureWindow()->mapTo(page, QPoint()).y(), 200);
        QCOMPARE(page->captureWindow()->height(), 228);
    }

    // Three page kinds and four faults give twelve rows: camera faults expect the camera message,
    // model and library faults expect the kit message.
    void aPageThatCannotCaptureSaysSo_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QString noCamera = QStringLiteral("Lỗi, không tìm thấy camera");
        const QString noKit = QStringLiteral("Lỗi, không khởi động được chức năng nhận diện");
        const QList<std::pair<Kind, const char*>> kinds{
            {Kind::Front, "front"}, {Kind::Back, "back"}, {Kind::Liveness, "liveness"}};
        for (const auto& [kind, name] : kinds) {
            QTest::addRow("%s, no camera", name) << int(kind) << "no camera" << noCamera;
            QTest::addRow("%s, refused camera", name) << int(kind) << "refused camera" << noCamera;
            QTest::addRow("%s, missing model", name) << int(kind) << "missing model" << noKit;
            QTest::addRow("%s, library lacking a function", name)
                << int(kind) << "library lacking a function" << noKit;
        }
    }

    // The page says what is wrong, a tap on its button says it again, and the page can be left.
    void aPageThatCannotCaptureSaysSo() {
        // Each row opens a page under one fault, checks its message and log line, taps its button,
        // and leaves the page.
        QFETCH(int, kind);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        LogCapture log;
        // Every fault except the missing model installs the card model, so only that row lacks it.
        if (fault != QLatin1String("missing model")) {
            installCardModel();
        }
        const bool lackingLibrary = fault == QLatin1String("library lacking a function");
        // The face models are installed too, so the failure comes from the library without the
        // invoke function rather than from a missing asset.
        if (lackingLibrary) {
            bundle_->install(kit::Detector::modelAsset, GeneratedModels::blazeFaceDetector());
            bundle_->install(kit::FaceLiveness::modelAsset, GeneratedModels::occlusionClassifier());
            platform::TfLiteLibrary::useFile(TF_LITE_LACKING_INVOKE);
        }
        // Puts the default library back even when a failed check returns from the test early.
        const auto restore = qScopeGuard([] { platform::TfLiteLibrary::useFile({}); });
        if (fault == QLatin1String("refused camera")) {
            // The factory reads refusal_ when the page makes its controller, so it must be set
            // before open.
            refusal_ = platform::CameraException("CameraAccessDenied", "denied");
        }
        // No camera is an empty list; every other fault uses the two phone cameras lying at 90.
        const auto cameras =
            fault == QLatin1String("no camera") ? platform::CameraList{} : phoneCameras(90);
        auto* page = open(Kind(kind), cameras);

        // messageOf is empty while a card page's error box is hidden, so this waits until the box
        // is shown.
        QTRY_COMPARE(messageOf(page), message);
        const bool modelFault = fault == QLatin1String("missing model") || lackingLibrary;
        const QString logged = modelFault ? QStringLiteral("Error while creating interpreter: ")
                                          : QStringLiteral("Error initializing camera: ");
        // Model faults log the interpreter prefix, camera faults the camera prefix; the library
        // case also names the missing function.
        QVERIFY(!log.linesStartingWith(logged).isEmpty());
        if (lackingLibrary) {
            QVERIFY(
                log.linesStartingWith(logged).first().endsWith("lacks TfLiteInterpreterInvoke"));
        }
        // A tap on the page's button repeats the message as a single red toast and sends nothing
        // to the service.
        QTest::mouseClick(captureButtonOf(page), Qt::LeftButton);
        QTRY_COMPARE(module_->toastTexts(), QStringList{QStringLiteral("red: ") + message});
        QCOMPARE(module_->service().requests().size(), 0);
        // The data tag becomes the file name, e.g. "front, no camera" turns into "front_no camera"
        // and then "front_no_camera".
        QVERIFY_LAYOUT(
            module_->checkLayoutAndSave(QStringLiteral("step_three_%1.png")
                                            .arg(QString::fromLatin1(QTest::currentDataTag())
                                                     .replace(", ", "_")
                                                     .replace(' ', '_'))));

        // The liveness page leaves by its own close button, the card pages by a navigator pop;
        // either way only the step-one page remains.
        if (auto* liveness = qobject_cast<EKycStepThreeLiveness*>(page)) {
            QTest::mouseClick(liveness->closeButton(), Qt::LeftButton);
        } else {
            module_->navigator()->pop();
        }
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
    }

private:
    // The data columns carry Kind as an int, and the test casts it back.
    enum class Kind { Front, Back, Liveness };

    // Two cameras at the same orientation: "0" with the back lens first, then "1" with the front
    // lens.
    static platform::CameraList phoneCameras(int orientation) {
        return {{"0", platform::CameraLensDirection::Back, orientation},
                {"1", platform::CameraLensDirection::Front, orientation}};
    }

    // The camera list is set on the step-one notifier before the page is made and pushed, so the
    // new page sees these cameras.
    platform::Page* open(Kind kind, const platform::CameraList& cameras) {
        module_->scope()->read<EKycStepOneNotifier>()->setCameras(cameras);
        platform::Page* page = nullptr;
        switch (kind) {
            case Kind::Front:
                page = new EKycStepThreeFrontCamera();
                break;
            case Kind::Back:
                page = new EKycStepThreeBackCamera();
                break;
            case Kind::Liveness:
                page = new EKycStepThreeLiveness();
                break;
        }
        module_->navigator()->push(page);
        return page;
    }

    // Any page that is not a card camera page is taken to be the liveness page.
    static QWidget* previewOf(platform::Page* page) {
        if (auto* card = qobject_cast<EKycStepThreeCardCamera*>(page)) {
            return card->preview();
        }
        return qobject_cast<EKycStepThreeLiveness*>(page)->preview();
    }

    // The page's own words to the customer: the card pages' error box, the liveness bubble.
    static QString messageOf(platform::Page* page) {
        // A hidden error box counts as no message.
        if (auto* card = qobject_cast<EKycStepThreeCardCamera*>(page)) {
            return card->errorText()->isVisible() ? card->errorText()->text() : QString();
        }
        return qobject_cast<EKycStepThreeLiveness*>(page)->messageText()->text();
    }

    // The card pages' capture button, or the liveness page's record button.
    static QAbstractButton* captureButtonOf(platform::Page* page) {
        if (auto* card = qobject_cast<EKycStepThreeCardCamera*>(page)) {
            return card->captureButton();
        }
        return qobject_cast<EKycStepThreeLiveness*>(page)->recordButton();
    }

    // The card pages' model; the liveness page's stay missing, which a camera fault outranks.
    void installCardModel() {
        // A fresh bundle replaces any earlier one and holds the card classifier alone.
        bundle_ = std::make_unique<TestAssetBundle>();
        bundle_->install(kit::CardLiveness::modelAsset, GeneratedModels::cardClassifier());
    }

    // Red, green and the high bits in blue: the place of each pixel, exactly.
    static QImage positionFrame(QSize size) {
        // Worked example: x = 300, y = 600 gives red 44, green 88 and blue (1 << 4) | 2 = 18. Blue
        // has 4 bits per axis, so each side may be at most 4095.
        QImage frame(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                line[x] = qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
            }
        }
        return frame;
    }

    // Reverses positionFrame: blue 18 with red 44 and green 88 gives 44 | (1 << 8) = 300 and 88 |
    // (2 << 8) = 600.
    static QPoint placeOf(QRgb pixel) {
        return {qRed(pixel) | ((qBlue(pixel) >> 4) << 8),
                qGreen(pixel) | ((qBlue(pixel) & 0xF) << 8)};
    }

    // Replaced by installCardModel and dropped in cleanup after the harness.
    std::unique_ptr<TestAssetBundle> bundle_;
    // A null scene means the cameras stream the plain kScene frame.
    QImage scene_;
    // Read by the factory each time a controller is made; init empties it.
    std::optional<platform::CameraException> refusal_;
    // Made anew in init and dropped first in cleanup.
    std::unique_ptr<ModuleHarness> module_;
};

// Generates main, which runs every private slot as a test, with init and cleanup around each one.
QTEST_MAIN(EKycStepThreeCameraTest)
#include "ekyc_step_three_camera_test.moc"
