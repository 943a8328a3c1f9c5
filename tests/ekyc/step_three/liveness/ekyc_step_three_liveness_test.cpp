/*
 * Runs the whole liveness page. A synthetic camera feeds solid-colour frames, the installed
 * detector and occlusion models judge them on the kit's worker threads, and the tests watch the
 * notifier, the page's widgets, the navigator stack, the camera controllers and the worker
 * threads. init installs a factory that makes every camera the page asks for, records each one in
 * controllers_ and gives it a frame generator that reads colour_, so a test changes what the
 * camera sees by assigning colour_. Time is a ManualClock stepped in 25 ms frames by runFramesFor,
 * with short real waits so the workers can answer. feedFramesUntil repeats those frames until a
 * condition holds or ten real seconds pass, while open() and record() bring a page up to a ready
 * camera and to a running recording.
 */
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/face_liveness.h"
#include "analysis_kit/face_validation.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_record_button.h"
#include "platform/camera/capture_folder.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/device/device_info.h"
#include "platform/ui/navigator.h"
#include "support/face_test_fixtures.h"
#include "support/generated_models.h"
#include "support/layout_check.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/service_paths.h"
#include "support/test_asset_bundle.h"

using namespace ekyc;
using namespace service_paths;
using Notifier = EKycStepThreeLivenessNotifier;
using platform::CameraController;
using platform::CameraException;
using platform::SyntheticCameraController;

namespace {

const QString kPress = QStringLiteral("Vui lòng ấn nút quay");
const QString kNoCamera = QStringLiteral("red: Lỗi, không tìm thấy camera");
const QString kNotRecorded = QStringLiteral("red: Lỗi, không quay được video");

// Linux keeps the first 15 characters of a thread's name.
int inferenceThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "InferenceIsolat") {
            ++count;
        }
    }
    return count;
}

// The occlusion classifier the tests install reads red as a free face and blue as a mask.
QImage scene(const QColor& colour) {
    // Each frame is one solid colour; the generator calls this for every frame, so changing
    // colour_ changes every later frame.
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QStringList capturedFiles() {
    // Tests expect this folder to be empty after an upload, so a recording left behind shows up
    // here.
    return QDir(platform::CaptureFolder::path()).entryList(QDir::Files);
}

// A camera that finishes opening only when the test says so.
class GatedCamera : public SyntheticCameraController {
    Q_OBJECT
public:
    using SyntheticCameraController::SyntheticCameraController;

    // Opening waits for opened before the base class initializes, so a test decides when, and in
    // what order, cameras finish opening. A signal emitted before initialize reaches this await is
    // not caught by it.
    QCoro::Task<> initialize() override {
        co_await qCoro(this, &GatedCamera::opened);
        co_await SyntheticCameraController::initialize();
    }

    void open() { emit opened(); }

signals:
    void opened();
};

}  // namespace

class EKycStepThreeLivenessTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
        clock_ = std::make_unique<ManualClock>();
        bundle_ = std::make_unique<TestAssetBundle>();
        const FaceTestFixtures::Face face{FaceTestFixtures::kCentreAnchor,
                                          FaceTestFixtures::rawFace(674, 0.5, 0.5, 0.7)};
        bundle_->install(kit::Detector::modelAsset, FaceTestFixtures::detector({face}));
        bundle_->install(kit::FaceLiveness::modelAsset, GeneratedModels::occlusionClassifier());
        colour_ = Qt::red;
        // QTest runs every slot on one object, so the camera options, the gate and the list of
        // controllers are reset here; otherwise an error set by one test would reach the next.
        options_ = {};
        gated_ = false;
        controllers_.clear();
        // Each camera the page asks for is made here. options_ is copied when the camera is made,
        // so an error must be set before the page opens that camera, while the generator reads
        // colour_ on every frame. The value of gated_ at creation decides whether the camera waits
        // for open().
        CameraController::setFactory([this](const platform::CameraDescription& camera,
                                            platform::ResolutionPreset preset, bool audio) {
            auto options = options_;
            options.generator = [this](int) { return scene(colour_); };
            auto controller = gated_ ? std::make_shared<GatedCamera>(camera, preset, audio, options)
                                     : std::make_shared<SyntheticCameraController>(camera, preset,
                                                                                   audio, options);
            controllers_.append(controller);
            return controller;
        });
        module_ = std::make_unique<ModuleHarness>();
    }

    void cleanup() {
        module_.reset();
        CameraController::setFactory({});
        bundle_.reset();
        clock_.reset();
    }

    void anAcceptedVideoLeadsToStepFourPointOne() {
        // The trailing argument holds the reply back, so the uploading state can be seen.
        module_->service().script(kLiveness, 200, R"({"status":"SUCCESS","data":{}})", 500);
        auto* page = open();
        QCOMPARE(controllers_.size(), 1);
        QCOMPARE(controllers_[0]->description().name, QStringLiteral("1"));
        QCOMPARE(controllers_[0]->resolutionPreset(), platform::ResolutionPreset::Medium);
        QVERIFY(!controllers_[0]->enableAudio());

        QVERIFY(feedFramesUntil([&] { return state() == Notifier::kReady; }));
        QCOMPARE(holder()->livenessMessage(), kPress);
        // The page draws the holder's change on its next turn.
        QTRY_COMPARE(page->messageText()->text(), kPress);
        // While the page is ready, the countdown shows the full seven seconds.
        QCOMPARE(page->countdownText()->text(), QStringLiteral("00:07"));
        QVERIFY(page->recordButton()->isVisible());
        QVERIFY(page->messageText()->isVisible());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave(QStringLiteral("liveness_ready.png")));

        QTest::mouseClick(page->recordButton(), Qt::LeftButton);
        QTRY_COMPARE(state(), int(Notifier::kRecording));
        QVERIFY(controllers_[0]->value().isRecordingVideo);
        QTRY_COMPARE(page->recordButton()->state(), int(Notifier::kRecording));
        // Each second of frames takes the countdown one lower, from 00:06 to 00:00, and the
        // recording is still running after 7000 ms.
        for (int left = 6; left >= 0; --left) {
            runFramesFor(1000);
            QCOMPARE(page->countdownText()->text(), QStringLiteral("00:0%1").arg(left));
            QCOMPARE(state(), int(Notifier::kRecording));
        }
        // The face turned to the right of the frame: after centring, the customer turns right.
        QCOMPARE(holder()->livenessMessage(), QStringLiteral("Vui lòng quay mặt sang phải"));

        // The eighth second ends the recording: the countdown goes back to 00:07, the timer stops
        // and the upload begins.
        runFramesFor(1000);
        QCOMPARE(page->countdownText()->text(), QStringLiteral("00:07"));
        QVERIFY(!page->isRecordTimerRunning());
        QTRY_COMPARE(state(), int(Notifier::kUploading));
        QCOMPARE(holder()->livenessMessage(), QStringLiteral("Đang xử lý video"));
        QTRY_COMPARE(page->recordButton()->state(), int(Notifier::kUploading));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave(QStringLiteral("liveness_uploading.png")));

        QTRY_COMPARE(state(), int(Notifier::kAccepted));
        QCOMPARE(holder()->livenessMessage(), QStringLiteral("Thành công"));
        QCOMPARE(module_->stack(),
                 (QStringList{"EKycStepOne", "EKycStepThreeLiveness", "EKycStepFourPointOne"}));
        const auto sent = module_->service().requestsTo(kLiveness);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].part("file")->content.startsWith("\xFF\xD8"));
        // The recorded file has been removed from the capture folder by now.
        QCOMPARE(capturedFiles(), QStringList());
        // The page beneath keeps its camera while 4.1 lies on top.
        QVERIFY(!controllers_[0]->isDisposed());
    }

    void recordingWorksAgainAfterAnAcceptedVideo_data() {
        QTest::addColumn<bool>("newPage");
        QTest::newRow("back from 4.1") << false;
        QTest::newRow("a new liveness page") << true;
    }

    void recordingWorksAgainAfterAnAcceptedVideo() {
        QFETCH(bool, newPage);
        module_->service().script(kLiveness, 200, R"({"status":"SUCCESS","data":{}})");
        auto* page = record();
        runFramesFor(8000);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepFourPointOne"));
        QCOMPARE(state(), int(Notifier::kAccepted));

        module_->navigator()->pop();
        if (newPage) {
            // For the second row the old page is closed and a new one is opened in its place.
            QTest::mouseClick(page->closeButton(), Qt::LeftButton);
            page = open();
        }
        // Shown again, the page starts afresh: no hint, the button waits for a face. A verdict
        // still on its way from the workers may move the holder on at once, so the page is held
        // to follow the holder rather than to stay at the start.
        QCOMPARE(state(), int(Notifier::kNotReady));
        QCOMPARE(holder()->livenessMessage(), QString());
        QTRY_COMPARE(page->recordButton()->state(), state());
        QTRY_COMPARE(page->messageText()->text(), holder()->livenessMessage());

        QVERIFY(feedFramesUntil([&] { return state() == Notifier::kReady; }));
        QTest::mouseClick(page->recordButton(), Qt::LeftButton);
        QTRY_COMPARE(state(), int(Notifier::kRecording));
        runFramesFor(8000);
        QTRY_COMPARE(state(), int(Notifier::kAccepted));
        QCOMPARE(module_->stack(),
                 (QStringList{"EKycStepOne", "EKycStepThreeLiveness", "EKycStepFourPointOne"}));
        QCOMPARE(module_->service().requestsTo(kLiveness).size(), 2);
    }

    void occlusionVerdictsMoveTheButtonBothWays() {
        auto* page = open();
        QVERIFY(feedFramesUntil([&] { return state() == Notifier::kReady; }));
        QTRY_COMPARE(page->recordButton()->state(), int(Notifier::kReady));

        // Blue frames read as a mask, so the button must fall back while the page shows the mask
        // hint. The guide moves the button and the hint in separate windows, as the guide test
        // times them, so the wait asks for both.
        colour_ = Qt::blue;
        QVERIFY(feedFramesUntil([&] {
            return state() == Notifier::kNotReady &&
                   holder()->livenessMessage() == QStringLiteral("Vui lòng bỏ khẩu trang");
        }));
        QTRY_COMPARE(page->recordButton()->state(), int(Notifier::kNotReady));
        QCOMPARE(page->messageText()->text(), QStringLiteral("Vui lòng bỏ khẩu trang"));

        colour_ = Qt::red;
        // Once the frames read as a free face again, the hint reaching kPress must also find the
        // button ready.
        QVERIFY(feedFramesUntil([&] { return holder()->livenessMessage() == kPress; }));
        QCOMPARE(state(), int(Notifier::kReady));
    }

    void theRecordButtonOnlyStartsFromReady_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("not ready") << int(Notifier::kNotReady);
        QTest::newRow("recording") << int(Notifier::kRecording);
        QTest::newRow("accepted") << int(Notifier::kAccepted);
        QTest::newRow("uploading") << int(Notifier::kUploading);
    }

    void theRecordButtonOnlyStartsFromReady() {
        QFETCH(int, state);
        // Blue frames keep occlusion verdicts from making the holder ready, so the forced state
        // below is the only one the press sees.
        colour_ = Qt::blue;
        auto* page = open();
        holder()->setSaptureButtonState(state);

        QTest::mouseClick(page->recordButton(), Qt::LeftButton);
        // This gives a press that started anything time to show in the camera, the timer or the
        // toasts.
        QTest::qWait(20);

        QCOMPARE(this->state(), state);
        QVERIFY(!controllers_[0]->value().isRecordingVideo);
        QVERIFY(!page->isRecordTimerRunning());
        QCOMPARE(module_->toastTexts(), QStringList());
    }

    void aPressWithoutAWorkingCameraSaysSo_data() {
        QTest::addColumn<platform::CameraList>("cameras");
        QTest::addColumn<bool>("opens");
        const platform::CameraDescription back{"0", platform::CameraLensDirection::Back, 90};
        const platform::CameraDescription front{"1", platform::CameraLensDirection::Front, 270};
        // Every row leaves the page without an initialised camera: no camera listed, only the back
        // camera listed, or both listed with opening refused.
        QTest::newRow("no camera") << platform::CameraList{} << true;
        QTest::newRow("one camera") << platform::CameraList{back} << true;
        QTest::newRow("camera fails to open") << platform::CameraList{back, front} << false;
    }

    void aPressWithoutAWorkingCameraSaysSo() {
        QFETCH(platform::CameraList, cameras);
        QFETCH(bool, opens);
        if (!opens) {
            // The error is set before the page is pushed, because the camera factory copies
            // options_ when it makes the controller.
            options_.initializeError = CameraException("CameraAccessDenied", "denied");
        }
        module_->scope()->read<EKycStepOneNotifier>()->setCameras(cameras);
        // open() is not used here because it waits for a camera these rows never get.
        auto* page = new EKycStepThreeLiveness();
        module_->navigator()->push(page);
        QTest::qWait(20);
        QVERIFY(!page->isCameraInitialized());
        // The state is forced to ready so the press reaches the camera check.
        holder()->setSaptureButtonState(Notifier::kReady);

        QTest::mouseClick(page->recordButton(), Qt::LeftButton);

        QCOMPARE(module_->toastTexts(), QStringList{kNoCamera});
        // A press that finds no camera leaves the button ready and only shows the toast.
        QCOMPARE(state(), int(Notifier::kReady));
        module_->navigator()->pop();
        // No inference worker is left once the page is popped, even without a camera.
        QTRY_COMPARE(inferenceThreads(), 0);
    }

    void aRecordingTheCameraRefusesKeepsTheButtonReady() {
        // The camera opens and streams but refuses to start recording, so the press fails after
        // the state has become ready.
        options_.recordingError = CameraException("videoRecordingFailed", "busy");
        auto* page = open();
        QVERIFY(feedFramesUntil([&] { return state() == Notifier::kReady; }));

        QTest::mouseClick(page->recordButton(), Qt::LeftButton);

        QTRY_COMPARE(module_->toastTexts(), QStringList{kNotRecorded});
        // The failed start leaves the button ready and never starts the countdown.
        QCOMPARE(state(), int(Notifier::kReady));
        QVERIFY(!page->isRecordTimerRunning());
    }

    void aRefusedVideoWaitsForTheNextAcceptableFace() {
        // The refusal has an empty message, which brings the default toast.
        module_->service().script(kLiveness, 200, R"({"status":"FAIL","message":""})");
        auto* page = record();
        // 7000 ms of frames reach the last second of the recording; the next second, with a masked
        // face, ends it and starts the upload.
        runFramesFor(7000);
        // Late verdicts of a masked face keep the refused button where it is.
        colour_ = Qt::blue;
        runFramesFor(1000);

        QTRY_COMPARE(state(), int(Notifier::kNotReady));
        QCOMPARE(module_->toastTexts(),
                 QStringList{"red: Không nhận diện được khuôn mặt, vui lòng thử lại"});
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepThreeLiveness"}));
        // The countdown is back at its full length, and the refused recording was removed.
        QCOMPARE(page->countdownText()->text(), QStringLiteral("00:07"));
        QCOMPARE(capturedFiles(), QStringList());
        colour_ = Qt::red;
        // Only a free face again brings the button back to ready.
        QVERIFY(feedFramesUntil([&] { return state() == Notifier::kReady; }));
    }

    void switchingReopensTheOtherCamera() {
        auto* page = open();
        // The kit turns the frames by the orientation of the camera that took them.
        QTRY_COMPARE(page->faceValidation()->sdkConfig().camera.sensorOrientation, 270);
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCameraInitialized());
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCameraInitialized());

        QStringList opened;
        for (const auto& controller : controllers_) {
            opened << controller->description().name;
        }
        // The page opened the second camera while still set to the first.
        QCOMPARE(opened, (QStringList{"1", "1", "0"}));
        // Every controller replaced by a switch is disposed. Only the last one stays live, is the
        // page's controller, and gives the kit an orientation of 90.
        QVERIFY(controllers_[0]->isDisposed());
        QVERIFY(controllers_[1]->isDisposed());
        QVERIFY(!controllers_[2]->isDisposed());
        QCOMPARE(page->controller(), controllers_[2].get());
        QTRY_COMPARE(page->faceValidation()->sdkConfig().camera.sensorOrientation, 90);
    }

    void thePreviewWaitsForTheCameraOpenedLast() {
        auto* page = open();
        // From here on every new camera waits for open(), so the first switch leaves the page
        // without a working camera.
        gated_ = true;
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        QVERIFY(!page->isCameraInitialized());
        QTest::mouseClick(page->switchButton(), Qt::LeftButton);
        // The second switch makes a third camera and disposes the second while it is still
        // opening.
        QCOMPARE(controllers_.size(), 3);
        QVERIFY(controllers_[1]->isDisposed());

        // The camera made last opens first, and the page takes it.
        gated(2)->open();
        QTRY_VERIFY(page->isCameraInitialized());
        // The camera switched away from finishes opening late.
        gated(1)->open();
        QTest::qWait(20);
        QVERIFY(page->isCameraInitialized());
        QCOMPARE(page->controller(), controllers_[2].get());
        // The late camera is neither adopted by the page nor left streaming frames.
        QVERIFY(!controllers_[1]->value().isStreamingImages);
    }

    void closingWhileTheCameraOpensStartsNoStream() {
        gated_ = true;
        auto* page = new EKycStepThreeLiveness();
        // The page is pushed and popped at once, so it closes while its gated camera is still
        // opening.
        module_->navigator()->push(page);
        module_->navigator()->pop();

        // Letting that camera finish opening afterwards must not start frames on it, and the
        // page's workers must still end.
        gated(0)->open();
        QTest::qWait(20);
        QVERIFY(controllers_[0]->isDisposed());
        QVERIFY(!controllers_[0]->value().isStreamingImages);
        QTRY_COMPARE(inferenceThreads(), 0);
    }

    void closingWithoutRecordingReleasesCameraAndWorkers() {
        auto* page = open();
        QVERIFY(feedFramesUntil([&] { return state() == Notifier::kReady; }));
        // Two inference worker threads run while the page is ready.
        QCOMPARE(inferenceThreads(), 2);

        QTest::mouseClick(page->closeButton(), Qt::LeftButton);

        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QTRY_VERIFY(controllers_[0]->isDisposed());
        QTRY_COMPARE(inferenceThreads(), 0);
        // Closing without recording leaves the holder's state as it was; the page resets it when
        // shown again, as the earlier tests show.
        QCOMPARE(state(), int(Notifier::kReady));
    }

    void closingDuringARecordingCancelsIt() {
        auto* page = record();
        runFramesFor(3000);
        // A guarded pointer lets the test see the page's later deletion without touching a
        // dangling page.
        QPointer<EKycStepThreeLiveness> watched(page);

        QTest::mouseClick(page->closeButton(), Qt::LeftButton);

        // Right after the click the page still exists, but its timer is stopped and the state has
        // dropped to not ready; the camera, the workers and the page itself go away afterwards.
        QVERIFY(watched);
        QVERIFY(!page->isRecordTimerRunning());
        QCOMPARE(state(), int(Notifier::kNotReady));
        QTRY_VERIFY(controllers_[0]->isDisposed());
        QTRY_COMPARE(inferenceThreads(), 0);
        QTRY_VERIFY(!watched);
        // Moving the clock well past the recording length shows that the cancelled recording is
        // never uploaded.
        clock_->advance(10000);
        QTest::qWait(50);
        QCOMPARE(module_->service().requestsTo(kLiveness).size(), 0);
        QCOMPARE(state(), int(Notifier::kNotReady));
    }

private:
    Notifier* holder() const { return module_->scope()->read<Notifier>(); }
    // This cast is valid only for indexes made while gated_ was true; the other controllers are
    // plain synthetic controllers.
    GatedCamera* gated(int index) const {
        return static_cast<GatedCamera*>(controllers_[index].get());
    }
    int state() const { return holder()->saptureButtonState(); }

    // Pushes a new page and waits until both its camera and the kit's face validation are ready.
    EKycStepThreeLiveness* open() {
        auto* page = new EKycStepThreeLiveness();
        module_->navigator()->push(page);
        // QTRY_ macros return from the enclosing function when they fail, and the lambda gives
        // them a void function, which a function returning a pointer could not be.
        [&] {
            QTRY_VERIFY(page->isCameraInitialized());
            QTRY_VERIFY(page->faceValidation() && page->faceValidation()->isReady());
        }();
        return page;
    }

    EKycStepThreeLiveness* record() {
        auto* page = open();
        // If the ready state never comes, the page is returned as it is and the caller's own
        // checks fail.
        if (!feedFramesUntil([&] { return state() == Notifier::kReady; })) {
            return page;
        }
        QTest::mouseClick(page->recordButton(), Qt::LeftButton);
        [&] { QTRY_COMPARE(state(), int(Notifier::kRecording)); }();
        return page;
    }

    // Moves the clock a frame at a time and lets the kit's workers answer each frame.
    void runFramesFor(int milliseconds) {
        // The time rounds up to whole 25 ms frames: 1000 ms is 40 frames, and 30 ms would be 2.
        // The 2 ms real wait per frame lets the workers and queued events run.
        for (int step = 0; step < milliseconds; step += 25) {
            clock_->advance(25);
            QTest::qWait(2);
        }
    }

    // Gives up after ten seconds of real time, measured by QElapsedTimer rather than the manual
    // clock. The condition is checked before each 100 ms batch of frames, so a condition that
    // already holds costs no frames.
    bool feedFramesUntil(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 10000) {
                return false;
            }
            runFramesFor(100);
        }
        return true;
    }

    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<TestAssetBundle> bundle_;
    std::unique_ptr<ModuleHarness> module_;
    QColor colour_;
    SyntheticCameraController::Options options_;
    bool gated_ = false;
    // Shared pointers keep every controller readable after the page has let it go, so disposal and
    // streaming can still be checked.
    QList<std::shared_ptr<SyntheticCameraController>> controllers_;
};

QTEST_MAIN(EKycStepThreeLivenessTest)
#include "ekyc_step_three_liveness_test.moc"
