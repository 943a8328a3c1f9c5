/*
 * Exercises the front and back card pages, and the road from the step-three introduction to the
 * liveness instruction, through a CameraFarm whose factory hands out ExclusiveCamera controllers.
 * Such a controller refuses to open a device whose name another initialised, undisposed controller
 * holds, and the farm keeps every controller in creation order plus the most devices ever open at
 * once. The tests check the camera's life across navigation and switching, the frame's turn for
 * each sensor orientation, uploads of the kit's crop against scripted service answers, the held
 * picture, refusal texts and host events. The farm's colour is read at every frame and decides
 * what the generated card model sees; init makes the farm before the harness, and cleanup drops
 * the harness first.
 */
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

#include "analysis_kit/ai_service/card_liveness.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_three/ekyc_step_three_back_camera.h"
#include "ekyc/step_three/ekyc_step_three_back_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_front_camera.h"
#include "ekyc/step_three/ekyc_step_three_front_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/step_three/ekyc_step_three_picture.h"
#include "ekyc/step_three/on_card_validation_callback.h"
#include "ekyc/utils/ekyc_assets.h"
#include "platform/camera/camera_exception.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/host/method_channel.h"
#include "platform/ui/navigator.h"
#include "support/generated_models.h"
#include "support/layout_check.h"
#include "support/log_capture.h"
#include "support/module_harness.h"
#include "support/service_paths.h"
#include "support/test_asset_bundle.h"

using namespace ekyc;
using namespace service_paths;
using kit::CardValidationClass;
using platform::CameraController;
using platform::SyntheticCameraController;

namespace {

// A successful front answer; its doe later shows on the back review page.
QByteArray frontAnswer() {
    nlohmann::json body{{"status", "SUCCESS"},
                        {"message", ""},
                        {"data",
                         {{"name", "TRẦN THỊ B"},
                          {"pid", "079123456789"},
                          {"dob", "05/06/1995"},
                          {"doe", "05/06/2035"}}}};
    return QByteArray::fromStdString(body.dump());
}

// A successful back answer, whose issueDate the back review page shows.
QByteArray backAnswer() {
    nlohmann::json body{
        {"status", "SUCCESS"},
        {"message", ""},
        {"data",
         {{"issueDate", "07/08/2021"}, {"issueLoc", "CỤC CẢNH SÁT"}, {"type", "chip_back"}}}};
    return QByteArray::fromStdString(body.dump());
}

// Declared ahead because ExclusiveCamera holds a reference to it and its initialize reads it.
struct CameraFarm;

// A device that serves one client at a time, as most desktop webcams do.
class ExclusiveCamera : public SyntheticCameraController {
public:
    // The farm must outlive the camera, since initialize reads it through farm_.
    ExclusiveCamera(CameraFarm& farm, const platform::CameraDescription& camera,
                    platform::ResolutionPreset preset, bool audio, Options options)
        : SyntheticCameraController(camera, preset, audio, std::move(options)), farm_(farm) {}

    // Fails when the device is taken, otherwise initialises as the synthetic base does and records
    // how many devices are open.
    QCoro::Task<> initialize() override;

private:
    // A reference to the farm that made this controller.
    CameraFarm& farm_;
};

// Every camera the pages open, and what its frames show: the generated card model reads red as a
// card front, green as a card back, blue as a passport. With a scene, each camera sees it as its
// sensor lies: turned back by its sensor orientation.
struct CameraFarm {
    // Red is the default, so frames read as a card front unless a test changes it.
    QColor colour = Qt::red;
    // An upright scene; each camera gets it turned back by its own sensor orientation.
    QImage scene;
    // Camera names whose initialisation throws an access-denied error.
    QStringList failing;
    // Every controller ever made, in creation order; tests index it, e.g. opened[2] is the third
    // camera opened.
    std::vector<std::shared_ptr<CameraController>> opened;
    // Stays 1 as long as no two devices were ever open together.
    int mostOpenAtOnce = 0;

    // Installs the factory for the farm's lifetime; the destructor clears it.
    CameraFarm() {
        CameraController::setFactory([this](const platform::CameraDescription& camera,
                                            platform::ResolutionPreset preset, bool audio) {
            SyntheticCameraController::Options options;
            // Turned once per controller: a 270 x 480 scene under sensor 90 is rotated by -90 into
            // a 480 x 270 sensor frame.
            const QImage sensor =
                scene.isNull() ? QImage()
                               : scene.transformed(QTransform().rotate(-camera.sensorOrientation));
            // Captures the farm, not a copy of its colour, so a colour change reaches cameras that
            // are already open.
            options.generator = [this, sensor](int) {
                if (!sensor.isNull()) {
                    return sensor;
                }
                QImage frame(480, 270, QImage::Format_RGB32);
                frame.fill(colour);
                return frame;
            };
            if (failing.contains(camera.name)) {
                options.initializeError =
                    platform::CameraException("CameraAccessDenied", "no access");
            }
            auto controller =
                std::make_shared<ExclusiveCamera>(*this, camera, preset, audio, options);
            // Kept even after disposal, so tests can still check a released controller.
            opened.push_back(controller);
            return controller;
        });
    }
    ~CameraFarm() { CameraController::setFactory({}); }

    // Counts controllers that are initialised and not yet disposed; an empty name counts every
    // device.
    int openDevices(const QString& name = {}) const {
        int count = 0;
        for (const auto& camera : opened) {
            if (camera->value().isInitialized && !camera->isDisposed() &&
                (name.isEmpty() || camera->description().name == name)) {
                ++count;
            }
        }
        return count;
    }
};

// The check runs before the base initialisation, so a second client of a held device fails and
// never counts as open.
QCoro::Task<> ExclusiveCamera::initialize() {
    if (farm_.openDevices(description().name) > 0) {
        throw platform::CameraException("CameraInUse", "the device serves another client");
    }
    co_await SyntheticCameraController::initialize();
    // Measured after a successful open, so the peak includes this device.
    farm_.mostOpenAtOnce = std::max(farm_.mostOpenAtOnce, farm_.openDevices());
}

}  // namespace

class EKycStepThreeCardCameraTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The farm's factory must exist before the harness shows any page.
        farm_ = std::make_unique<CameraFarm>();
        module_ = std::make_unique<ModuleHarness>();
        holder_ = module_->scope()->read<EKycStepThreeNotifier>();
    }

    void cleanup() {
        // Pages go first so their controllers dispose while the farm still exists; the event
        // handler is cleared because one test installs it.
        module_.reset();
        farm_.reset();
        bundle_.reset();
        platform::MethodChannel::setHostHandler("event", {});
    }

    // The first camera opens at high resolution and streams at once, and the kit's mask is the
    // drawn window.
    void opensTheFirstCameraAndReleasesItWhenRemoved() {
        auto* page = pushFront();
        QCOMPARE(farm_->opened.size(), std::size_t(1));
        auto camera = farm_->opened[0];
        QCOMPARE(camera->description().name, QStringLiteral("0"));
        QCOMPARE(camera->resolutionPreset(), platform::ResolutionPreset::High);
        QVERIFY(camera->value().isStreamingImages);
        QTRY_VERIFY(page->preview() && page->preview()->isVisible());
        QCOMPARE(page->sdkConfig()->camera.name, QStringLiteral("0"));
        QVERIFY(page->sdkConfig()->validationStep == kit::ValidationStep::CARDFRONT);
        // The kit cuts out exactly the window the page draws.
        const QRect window(page->captureWindow()->mapTo(page, QPoint()),
                           page->captureWindow()->size());
        // The kit's mask in page coordinates must equal the capture window's rectangle.
        const kit::MaskView& mask = page->sdkConfig()->maskView;
        QCOMPARE(QRectF(mask.x, mask.y, mask.width, mask.height), QRectF(window));

        // A later page covers it; the camera keeps running underneath.
        module_->navigator()->push(new platform::Page());
        QCoreApplication::processEvents();
        QVERIFY(!camera->isDisposed());
        // The first pop removes the plain page, the second the camera page, which then disposes
        // its controller.
        module_->navigator()->pop();
        module_->navigator()->pop();
        QTRY_VERIFY(camera->isDisposed());
    }

    void switchOpensTheOtherCamera() {
        LogCapture log;
        installModel();
        // The second camera fails to initialise, so the switch leads into the error state.
        farm_->failing = {"1"};
        auto* page = pushFront();
        QTRY_VERIFY(page->isCameraInitialized());

        // The switch makes a new controller for "1" and disposes the old one.
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        QCOMPARE(farm_->opened.size(), std::size_t(2));
        QCOMPARE(farm_->opened[1]->description().name, QStringLiteral("1"));
        QTRY_VERIFY(farm_->opened[0]->isDisposed());
        QVERIFY(!page->useFirstCamera());
        // The second camera could not open: the preview stays hidden and the page says so.
        QTRY_VERIFY(page->preview() && !page->preview()->isVisible());
        QVERIFY(!page->isCameraInitialized());
        // One failed open logs exactly one line.
        QCOMPARE(log.linesStartingWith("Error initializing camera: ").size(), 1);
        QTRY_VERIFY(page->errorText()->isVisible());
        QCOMPARE(page->errorText()->text(), QStringLiteral("Lỗi, không tìm thấy camera"));

        // Switching back makes a third controller for "0" rather than reusing the first.
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        QCOMPARE(farm_->opened[2]->description().name, QStringLiteral("0"));
        QTRY_VERIFY(page->isCameraInitialized());
        QTRY_VERIFY(page->preview()->isVisible());
        QTRY_VERIFY(!page->errorText()->isVisible());
        QVERIFY(page->useFirstCamera());
    }

    // Sensor 90 is the first camera and 270 the one reached after a switch.
    void theCameraInUseTurnsTheFrames_data() {
        QTest::addColumn<bool>("switched");
        QTest::newRow("first camera, sensor 90") << false;
        QTest::newRow("after a switch, sensor 270") << true;
    }

    // The phone's two cameras lie opposite ways: a frame turned by the other camera's
    // orientation would reach the classifier upside down.
    void theCameraInUseTurnsTheFrames() {
        // The scene is upright with blue above red; the crop must stay landscape with blue at its
        // top and red at its bottom for either camera.
        QFETCH(bool, switched);
        installModel();
        module_->service().script(kFront, 200, frontAnswer());
        // Upright: blue above, red below; the window cuts across the boundary.
        farm_->scene = QImage(270, 480, QImage::Format_RGB32);
        farm_->scene.fill(Qt::red);
        QPainter(&farm_->scene).fillRect(0, 0, 270, 240, Qt::blue);
        auto* page = pushFront();
        waitForKit(page);
        if (switched) {
            QTest::mouseClick(page->switchButton(), Qt::LeftButton);
            waitForKit(page);
        }
        const int orientation = switched ? 270 : 90;
        // The page's controller must be the camera the row expects before capturing.
        QCOMPARE(page->controller()->description().sensorOrientation, orientation);

        QTest::mouseClick(page->captureButton(), Qt::LeftButton);
        QTRY_VERIFY(holder_->hasCapturedFrontImage());
        const platform::RgbImage& crop = *holder_->capturedFrontImage();
        QVERIFY(crop.height() < crop.width());
        const uint32_t top = crop.pixel(crop.width() / 2, 0);
        const uint32_t bottom = crop.pixel(crop.width() / 2, crop.height() - 1);
        QVERIFY(platform::RgbImage::blue(top) > 200 && platform::RgbImage::red(top) < 50);
        QVERIFY(platform::RgbImage::red(bottom) > 200 && platform::RgbImage::blue(bottom) < 50);
        // The kit's config follows the camera in use, not the first camera.
        QCOMPARE(page->sdkConfig()->camera.sensorOrientation, orientation);
    }

    // Most desktop webcams serve one client: the page beneath lets go of the device while
    // another camera page lies on top, and takes it again once that page has gone.
    void aCameraPageUnderAnotherLetsGoOfItsDevice() {
        // The front and back pages both open camera "0"; if the front page kept it, the back
        // page's open would fail with CameraInUse and show its error box.
        installModel();
        auto* front = pushFront();
        QTRY_VERIFY(front->isCameraInitialized());
        // A page that is no camera page leaves the camera running.
        module_->navigator()->push(new platform::Page());
        QTest::qWait(20);
        QVERIFY(front->isCameraInitialized());
        QCOMPARE(farm_->openDevices(), 1);

        auto* back = pushBack();
        QTRY_VERIFY(back->isCameraInitialized());
        QTRY_VERIFY(!back->errorText()->isVisible());
        // The front controller is disposed and the peak stays 1, so the device was released before
        // the back page opened it.
        QVERIFY(farm_->opened[0]->isDisposed());
        QVERIFY(!front->isCameraInitialized());
        QCOMPARE(farm_->mostOpenAtOnce, 1);

        // Popping the back page makes a third controller for "0"; the back's controller is already
        // disposed.
        module_->navigator()->pop();
        QTRY_VERIFY(front->isCameraInitialized());
        QCOMPARE(farm_->opened.size(), std::size_t(3));
        QCOMPARE(farm_->opened[2]->description().name, QStringLiteral("0"));
        QVERIFY(farm_->opened[1]->isDisposed());
        QCOMPARE(farm_->mostOpenAtOnce, 1);
        QCOMPARE(farm_->openDevices(), 1);
    }

    void fewerCamerasDoNotFail() {
        // With no cameras, switching and capturing must do nothing: no controller, a default
        // camera in the config, no upload.
        module_->scope()->read<EKycStepOneNotifier>()->setCameras({});
        auto* page = pushFront();
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        QTest::mouseClick(page->captureButton(), Qt::LeftButton);
        QVERIFY(farm_->opened.empty());
        QVERIFY(!page->isCameraInitialized());
        QCOMPARE(page->sdkConfig()->camera, platform::CameraDescription{});
        QCOMPARE(module_->service().requests().size(), 0);
    }

    void acceptedFrontIsUploadedAndReviewed() {
        installModel();
        module_->service().script(kFront, 200, frontAnswer());
        // The error state is set before the page opens, so the page shows it at once; a successful
        // upload clears it.
        holder_->setIsCaptureFrontCameraError(true);
        holder_->setCaptureFrontCameraErrorMessage("Vui lòng đưa giấy tờ tùy thân vào khung");
        auto* page = pushFront();
        waitForKit(page);
        QTRY_VERIFY(page->errorText()->isVisible());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_three_front_camera_error.png"));

        QTest::mouseClick(page->captureButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));
        const auto requests = module_->service().requestsTo(kFront);
        QCOMPARE(requests.size(), 1);
        // The kit's crop of the capture window is what goes out.
        const QImage sent = QImage::fromData(requests[0].part("file")->content, "JPEG");
        QVERIFY(!sent.isNull());
        QVERIFY(qRed(sent.pixel(sent.width() / 2, sent.height() / 2)) > 200);
        // The busy state ends after the review page is pushed.
        QTRY_VERIFY(!holder_->isCaptureFrontCameraError());
        QTRY_VERIFY(holder_->hasCapturedFrontImage());
        QTRY_VERIFY(!page->captureButton()->isLoading());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_three_front_camera_review.png"));

        // Back on the camera, the window shows the held picture until a retake.
        auto* review = qobject_cast<EKycStepThreeFrontCameraReview*>(module_->top());
        QTest::mouseClick(review->retakeButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCamera"));
        QVERIFY(!holder_->hasCapturedFrontImage());
        QVERIFY(!farm_->opened[0]->isDisposed());
    }

    // Runs the full card road on scripted answers, from the introduction's start button through
    // both reviews to the liveness instruction.
    void wholeCardRoadFromIntroductionToInstruction() {
        installModel();
        module_->service().script(kFront, 200, frontAnswer());
        module_->service().script(kBack, 200, backAnswer());
        auto* intro = new EKycStepThree();
        module_->navigator()->push(intro);
        QTest::mouseClick(intro->startButton(), Qt::LeftButton);

        auto* front = qobject_cast<EKycStepThreeCardCamera*>(module_->top());
        QVERIFY(front);
        waitForKit(front);
        QTest::mouseClick(front->captureButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));
        auto* frontReview = qobject_cast<EKycStepThreeFrontCameraReview*>(module_->top());
        QTest::mouseClick(frontReview->continueButton(), Qt::LeftButton);

        // Green frames read as a card back, so the back capture passes the classifier; the colour
        // is read per frame, so open cameras see it at once.
        farm_->colour = Qt::green;
        auto* back = qobject_cast<EKycStepThreeCardCamera*>(module_->top());
        QCOMPARE(back->objectName(), QStringLiteral("EKycStepThreeBackCamera"));
        waitForKit(back);
        QTest::mouseClick(back->captureButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeBackCameraReview"));
        auto* backReview = qobject_cast<EKycStepThreeBackCameraReview*>(module_->top());
        // The back review shows the doe from the front answer next to the issueDate from the back
        // answer.
        QCOMPARE(backReview->doe(), QStringLiteral("05/06/2035"));
        QCOMPARE(backReview->issueDate(), QStringLiteral("07/08/2021"));
        QTest::mouseClick(backReview->continueButton(), Qt::LeftButton);

        // The full stack: every page stays pushed behind the liveness instruction.
        QCOMPARE(
            module_->stack(),
            (QStringList{"EKycStepOne", "EKycStepThree", "EKycStepThreeFrontCamera",
                         "EKycStepThreeFrontCameraReview", "EKycStepThreeBackCamera",
                         "EKycStepThreeBackCameraReview", "EKycStepThreeLivenessInstruction"}));
        // The front camera let go of the device when the back page opened one; the back camera
        // still runs beneath the later pages.
        QVERIFY(farm_->opened[0]->isDisposed());
        QVERIFY(!farm_->opened[1]->isDisposed());
        QCOMPARE(farm_->mostOpenAtOnce, 1);
        QVERIFY(holder_->hasCapturedFrontImage());
        QVERIFY(holder_->hasCapturedBackImage());
    }

    // A solid blue 40 x 20 picture set on the holder fills the window; clearing it brings back the
    // placeholder asset.
    void heldPictureFillsTheWindow() {
        auto* page = pushFront();
        platform::RgbImage held(40, 20);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                held.setPixel(x, y, platform::RgbImage::pack(0, 0, 250));
            }
        }
        holder_->setCapturedFrontImage(held);
        QTRY_VERIFY(qBlue(page->captureWindow()->image().pixel(10, 10)) > 240);
        holder_->clearCapturedFrontImage();
        const QImage frame = EKycAssets::pixmap("assets/images/camera_temp.png").toImage();
        QTRY_COMPARE(page->captureWindow()->image(), frame);
    }

    // A card side the page does not want gives the same refusal text on both pages.
    void refusedPictureShowsTheKitsText_data() {
        QTest::addColumn<bool>("front");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("back page, front of card")
            << false << QColor(Qt::red) << "Hãy sử dụng đúng mặt giấy tờ tùy thân";
        QTest::newRow("front page, back of card")
            << true << QColor(Qt::green) << "Hãy sử dụng đúng mặt giấy tờ tùy thân";
    }

    // A refused capture shows the kit's text, sets the holder's error flag for that side and
    // uploads nothing.
    void refusedPictureShowsTheKitsText() {
        QFETCH(bool, front);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        installModel();
        farm_->colour = colour;
        EKycStepThreeCardCamera* page = front ? pushFront() : pushBack();
        waitForKit(page);
        QTest::mouseClick(page->captureButton(), Qt::LeftButton);
        QTRY_VERIFY(page->errorText()->isVisible());
        QCOMPARE(page->errorText()->text(), text);
        QCOMPARE(front ? holder_->isCaptureFrontCameraError() : holder_->isCaptureBackCameraError(),
                 true);
        QCOMPARE(module_->service().requests().size(), 0);
        QTest::qWait(20);  // the new error box is laid out
        QVERIFY_LAYOUT(
            module_->checkLayoutAndSave(front ? "ekyc_step_three_front_camera_refused.png"
                                              : "ekyc_step_three_back_camera_refused.png"));
    }

    // Waits first so the module's own start event is not caught; the handler records method and
    // argument as "method|argument".
    void onlyTheFrontPageTellsTheHost() {
        QTest::qWait(20);  // the module's own start event has gone
        QStringList received;
        platform::MethodChannel::setHostHandler("event", [&](const QString& m, const QVariant& a) {
            received << m + "|" + a.toString();
            return QVariant();
        });
        // The back page sends no event; only the front page sends one.
        pushBack();
        QTest::qWait(20);
        QVERIFY(received.isEmpty());
        pushFront();
        QTRY_COMPARE(received, QStringList{"step_three|step three front camera"});
    }

    // One row per class; several share the glare text or the frame text, and 99 lies outside the
    // enum.
    void refusalTexts_data() {
        QTest::addColumn<int>("cardClass");
        QTest::addColumn<QString>("text");
        using C = CardValidationClass;
        const QString glare = "Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin";
        const QString frame = "Vui lòng đưa giấy tờ tùy thân vào khung";
        QTest::newRow("background") << int(C::invalid_background) << frame;
        QTest::newRow("front CCCD") << int(C::valid_front_CCCD) << "Mặt trước CCCD hợp lệ";
        QTest::newRow("front CMND") << int(C::valid_front_CMND) << "Mặt trước CMND hợp lệ";
        QTest::newRow("front chip") << int(C::valid_front_chip) << "Mặt trước CCCD găn chíp hợp lệ";
        QTest::newRow("back CCCD") << int(C::valid_back_CCCD) << "Mặt sau CCCD hợp lệ";
        QTest::newRow("back chip") << int(C::valid_back_chip) << "Mặt sau CCCD găn chíp hợp lệ";
        QTest::newRow("back CMND") << int(C::valid_back_CMND) << "Mặt sau CMND hợp lệ";
        QTest::newRow("passport") << int(C::valid_PASSPORT) << "Hộ chiếu hợp lệ";
        QTest::newRow("hand CCCD front") << int(C::invalid_hand_cover_CCCD_front) << glare;
        QTest::newRow("hand CHIP back") << int(C::invalid_hand_cover_CHIP_back) << glare;
        QTest::newRow("spotlight CMND back") << int(C::invalid_spotlight_CMND_back) << glare;
        QTest::newRow("spotlight CHIP front") << int(C::invalid_spotlight_CHIP_front) << glare;
        QTest::newRow("cut CMND front") << int(C::invalid_cut_edge_CMND_front) << frame;
        QTest::newRow("cut CHIP back") << int(C::invalid_cut_edge_CHIP_back) << frame;
        QTest::newRow("side") << int(C::invalid_SIDE) << "Hãy sử dụng đúng mặt giấy tờ tùy thân";
        QTest::newRow("out of range") << 99 << "Không tồn tại";
    }

    // The class is cast from the int column straight into the callback's text lookup.
    void refusalTexts() {
        QFETCH(int, cardClass);
        QFETCH(QString, text);
        QCOMPARE(OnCardValidationCallback::getMessageFromCardValidationResult(
                     static_cast<CardValidationClass>(cardClass)),
                 text);
    }

private:
    // A fresh bundle with the card classifier alone; the face models stay missing.
    void installModel() {
        bundle_ = std::make_unique<TestAssetBundle>();
        bundle_->install(kit::CardLiveness::modelAsset, GeneratedModels::cardClassifier());
    }

    // Returns the base page type so tests can treat front and back alike.
    EKycStepThreeCardCamera* pushFront() {
        auto* page = new EKycStepThreeFrontCamera();
        module_->navigator()->push(page);
        return page;
    }

    EKycStepThreeCardCamera* pushBack() {
        auto* page = new EKycStepThreeBackCamera();
        module_->navigator()->push(page);
        return page;
    }

    // The camera streams and the kit has loaded its model.
    void waitForKit(EKycStepThreeCardCamera* page) {
        // Frames are awaited on the last controller the farm made, so this assumes the page's
        // current camera is the newest one.
        QTRY_VERIFY(page->isCameraInitialized());
        QTRY_VERIFY(page->cardValidation()->cardLiveness().interpreter());
        auto* camera = static_cast<SyntheticCameraController*>(farm_->opened.back().get());
        QTRY_VERIFY(camera->framesShown() > 0);
    }

    // Replaced by installModel and dropped in cleanup.
    std::unique_ptr<TestAssetBundle> bundle_;
    // Made in init before the harness and dropped in cleanup after it.
    std::unique_ptr<CameraFarm> farm_;
    std::unique_ptr<ModuleHarness> module_;
    // The harness scope's step-three notifier, read again in init for each new harness.
    EKycStepThreeNotifier* holder_ = nullptr;
};

// Generates main, which runs every private slot as a test, with init and cleanup around each one.
QTEST_MAIN(EKycStepThreeCardCameraTest)
#include "ekyc_step_three_card_camera_test.moc"
