/*
 * Runs the whole face validation pipeline on generated models installed in a test asset bundle and
 * records what its two callbacks receive. Each frame passed to runDetect goes to a detection
 * worker, whose verdict, image and percent reach the detection callback, and then to an occlusion
 * check, whose verdict reaches the liveness callback. The tests cover verdicts by frame colour and
 * face layout, dropping frames that arrive before the workers are ready or while a detection or
 * check is pending, replies for frames that fail, and disposal releasing both models and ending
 * both worker threads.
 */
#include <QColor>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cmath>
#include <memory>

#include "analysis_kit/face_validation.h"
#include "platform/device/device_info.h"
#include "support/camera_frames.h"
#include "support/face_test_fixtures.h"
#include "support/generated_models.h"
#include "support/test_asset_bundle.h"

using kit::Detection;
using kit::Detector;
using kit::FaceLiveness;
using kit::FaceValidation;
using platform::CameraImage;
using platform::DeviceInfo;
using platform::PlatformFlavour;
using platform::RgbImage;
using Face = FaceTestFixtures::Face;

namespace {

// Holds one detection callback's arguments so they can be checked after the worker replies.
struct DetectionCall {
    std::vector<Detection> detections;
    RgbImage image;
    bool accepted;
    QString name;
    QString message;
    double percent;
};

// Holds one liveness callback's arguments.
struct LivenessCall {
    bool accepted;
    QString name;
    QString message;
};

// The same centre-anchored face with 0.5 in place of 0.7 is judged SMALL_FACE by the liveness
// step.
Face bigFace() {
    return {FaceTestFixtures::kCentreAnchor, FaceTestFixtures::rawFace(674, 0.5, 0.5, 0.7)};
}

// Every frame is a 320 x 180 solid colour, so any pixel of the returned image shows which frame it
// came from.
CameraImage frameOf(const QColor& colour) {
    return camera_frames::solidBgra(320, 180, colour.red(), colour.green(), colour.blue());
}

QColor colourOf(const RgbImage& image) {
    // The centre pixel is read so that a crop of any size still shows the frame's colour.
    const uint32_t pixel = image.pixel(image.width() / 2, image.height() / 2);
    return QColor(RgbImage::red(pixel), RgbImage::green(pixel), RgbImage::blue(pixel));
}

// Linux keeps the first 15 characters of a thread's name.
int inferenceThreads() {
    // Threads are counted by name under /proc/self/task; where that directory is absent the count
    // is 0.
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

}  // namespace

class FaceValidationTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the occlusion model installed and no recorded calls; the detector
    // model is installed per test.
    void init() {
        DeviceInfo::setFlavour(PlatformFlavour::Other);
        bundle_ = std::make_unique<TestAssetBundle>();
        bundle_->install(FaceLiveness::modelAsset, GeneratedModels::occlusionClassifier());
        detections_.clear();
        liveness_.clear();
    }

    void cleanup() {
        // The pipeline goes first, so it is destroyed before the asset bundle.
        pipeline_.reset();
        bundle_.reset();
        DeviceInfo::setFlavour(PlatformFlavour::Other);
    }

    void judgesEachFrame_data() {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("detectionName");
        QTest::addColumn<QString>("detectionMessage");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QSize>("cropSize");
        QTest::addColumn<QString>("livenessName");
        QTest::addColumn<QString>("livenessMessage");

        // Upright is the image size on the non-iOS flavour, where the frame is turned; the iOS row
        // expects 101 x 90 and a percent of the opposite sign.
        const QSize upright(180, 160);
        QTest::newRow("free face")
            << false << FaceTestFixtures::detector({bigFace()}) << QColor(Qt::red) << "VALID"
            << "Valid Face" << -500.0 / 9 << upright << "VALID"
            << "Khuôn mặt hợp lệ";
        QTest::newRow("free face on iOS, frame not turned")
            << true << FaceTestFixtures::detector({bigFace()}) << QColor(Qt::red) << "VALID"
            << "Valid Face" << 500.0 / 9 << QSize(101, 90) << "VALID"
            << "Khuôn mặt hợp lệ";
        // Blue and green frames pass detection as VALID; only the occlusion classifier separates
        // them as MASK and HAND.
        QTest::newRow("mask") << false << FaceTestFixtures::detector({bigFace()})
                              << QColor(Qt::blue) << "VALID"
                              << "Valid Face" << -500.0 / 9 << upright << "MASK"
                              << "Đảm bảo khuôn mặt không bị che khuất ";
        QTest::newRow("hand") << false << FaceTestFixtures::detector({bigFace()})
                              << QColor(Qt::green) << "VALID"
                              << "Valid Face" << -500.0 / 9 << upright << "HAND"
                              << "Đảm bảo khuôn mặt không bị che khuất ";
        // With no face, both callbacks report NO_FACE and the percent is 0.
        QTest::newRow("no face") << false << FaceTestFixtures::detector({}) << QColor(Qt::red)
                                 << "NO_FACE"
                                 << "No face detected" << 0.0 << upright << "NO_FACE"
                                 << "Không xác định được khuôn mặt";
        // The second face sits on the corner anchor with raw score 4, so detection reports both
        // faces with TWO_FACE and percent 0.
        QTest::newRow("two faces")
            << false
            << FaceTestFixtures::detector(
                   {bigFace(),
                    {FaceTestFixtures::kCornerAnchor,
                     FaceTestFixtures::rawFace(FaceTestFixtures::kCornerAnchor, 0.05, 0.05, 0.08),
                     4.0f}})
            << QColor(Qt::red) << "TWO_FACE"
            << "Make sure there is only 1 face in the frame" << 0.0 << upright << "TWO_FACE"
            << "Đảm bảo chỉ có 1 khuôn mặt trong khung hình";
        // The smaller face still passes detection, and the liveness step rejects it as SMALL_FACE.
        QTest::newRow("small face")
            << false
            << FaceTestFixtures::detector({{FaceTestFixtures::kCentreAnchor,
                                            FaceTestFixtures::rawFace(674, 0.5, 0.5, 0.5)}})
            << QColor(Qt::red) << "VALID"
            << "Valid Face" << -500.0 / 9 << upright << "SMALL_FACE"
            << "Đưa mặt lại gần khung chụp";
    }

    void judgesEachFrame() {
        QFETCH(bool, ios);
        QFETCH(QByteArray, model);
        QFETCH(QColor, colour);
        QFETCH(QString, detectionName);
        QFETCH(QString, detectionMessage);
        QFETCH(double, percent);
        QFETCH(QSize, cropSize);
        QFETCH(QString, livenessName);
        QFETCH(QString, livenessMessage);

        DeviceInfo::setFlavour(ios ? PlatformFlavour::IOS : PlatformFlavour::Other);
        startPipeline(model);
        pipeline_->runDetect(frameOf(colour));

        QTRY_COMPARE(detections_.size(), 1);
        const DetectionCall& detection = detections_.front();
        QCOMPARE(detection.name, detectionName);
        QCOMPARE(detection.message, detectionMessage);
        // Acceptance is true exactly when the verdict name is VALID, in both callbacks.
        QCOMPARE(detection.accepted, detectionName == "VALID");
        // A tolerance of 1e-3 absorbs float rounding, and the actual percent is printed on
        // failure.
        QVERIFY2(std::abs(detection.percent - percent) < 1e-3,
                 qPrintable(QString::number(detection.percent)));
        QCOMPARE(detection.image.width(), cropSize.width());
        QCOMPARE(detection.image.height(), cropSize.height());
        QCOMPARE(colourOf(detection.image), colour);
        // The detection list holds every face found: none for NO_FACE, both for TWO_FACE, one
        // otherwise.
        QCOMPARE(detection.detections.size(), std::size_t(detectionName == "NO_FACE"    ? 0
                                                          : detectionName == "TWO_FACE" ? 2
                                                                                        : 1));

        // One liveness verdict arrives for the frame, including frames where no face was found.
        QTRY_COMPARE(liveness_.size(), 1);
        QCOMPARE(liveness_.front().name, livenessName);
        QCOMPARE(liveness_.front().message, livenessMessage);
        QCOMPARE(liveness_.front().accepted, livenessName == "VALID");
    }

    void framesArrivingDuringADetectionAreDropped() {
        startPipeline(FaceTestFixtures::detector({bigFace()}));

        pipeline_->runDetect(frameOf(Qt::red));
        // The green frames are sent at once, while the red one is still being detected.
        for (int i = 0; i < 9; ++i) {
            pipeline_->runDetect(frameOf(Qt::green));
        }
        QTRY_COMPARE(detections_.size(), 1);
        QCOMPARE(colourOf(detections_[0].image), QColor(Qt::red));

        // Had the green frames been queued, the next reply would be one of them.
        pipeline_->runDetect(frameOf(Qt::blue));
        QTRY_COMPARE(detections_.size(), 2);
        QCOMPARE(colourOf(detections_[1].image), QColor(Qt::blue));
    }

    void framesBeforeTheWorkersAreReadyAreDroppedWithoutStickingTheEntry() {
        // The pipeline is built without waiting, so the next frame arrives before the workers are
        // ready.
        bundle_->install(Detector::modelAsset, FaceTestFixtures::detector({bigFace()}));
        pipeline_ = std::make_unique<FaceValidation>(FaceTestFixtures::livenessConfig(),
                                                     detectionCallback(), livenessCallback());
        QVERIFY(!pipeline_->isReady());
        // This frame has to be dropped without blocking later frames, or the blue frame below
        // would get no reply.
        pipeline_->runDetect(frameOf(Qt::green));

        QTRY_VERIFY(pipeline_->isReady());
        pipeline_->runDetect(frameOf(Qt::blue));
        QTRY_COMPARE(detections_.size(), 1);
        QCOMPARE(colourOf(detections_[0].image), QColor(Qt::blue));
    }

    void missingOcclusionModelKeepsDroppingFrames() {
        // A fresh bundle has no occlusion model, so the liveness interpreter stays null and the
        // pipeline does not report ready.
        bundle_ = std::make_unique<TestAssetBundle>();
        bundle_->install(Detector::modelAsset, FaceTestFixtures::detector({bigFace()}));
        pipeline_ = std::make_unique<FaceValidation>(FaceTestFixtures::livenessConfig(),
                                                     detectionCallback(), livenessCallback());
        QVERIFY(!pipeline_->faceLiveness()->interpreter());
        QVERIFY(!pipeline_->isReady());
    }

    void detectionsDuringAnOcclusionCheckStartNoOtherCheck() {
        startPipeline(FaceTestFixtures::detector({bigFace()}));
        {
            // Holding the occlusion model keeps the first check pending.
            auto pending = pipeline_->faceLiveness()->interpreter()->exclusiveUse();
            // The red frame's detection reply arrives while its occlusion check waits for the held
            // interpreter.
            pipeline_->runDetect(frameOf(Qt::red));
            QTRY_COMPARE(detections_.size(), 1);
            for (int frame = 2; frame <= 4; ++frame) {
                // Each blue frame still gets a detection reply, so detection is not held up by the
                // pending check.
                pipeline_->runDetect(frameOf(Qt::blue));
                QTRY_COMPARE(detections_.size(), frame);
            }
            QVERIFY(liveness_.isEmpty());
        }
        // Leaving the scope frees the interpreter, and the red frame's check completes as VALID.
        QTRY_COMPARE(liveness_.size(), 1);
        QCOMPARE(liveness_[0].name, QStringLiteral("VALID"));

        // Had the blue frames started checks, the next verdict would be theirs.
        pipeline_->runDetect(frameOf(Qt::green));
        QTRY_COMPARE(liveness_.size(), 2);
        QCOMPARE(liveness_[1].name, QStringLiteral("HAND"));
    }

    void aFrameThatCannotBeConvertedStillGetsAReply() {
        startPipeline(FaceTestFixtures::detector({bigFace()}));
        CameraImage unknown = frameOf(Qt::red);
        // The Unknown format makes conversion fail, yet the frame still gets NO_FACE replies
        // carrying an empty image.
        unknown.format = platform::ImageFormatGroup::Unknown;

        pipeline_->runDetect(unknown);
        QTRY_COMPARE(detections_.size(), 1);
        QCOMPARE(detections_[0].name, QStringLiteral("NO_FACE"));
        QVERIFY(detections_[0].image.isEmpty());
        QTRY_COMPARE(liveness_.size(), 1);
        QCOMPARE(liveness_[0].name, QStringLiteral("NO_FACE"));

        // A normal frame afterwards is judged VALID, so the failed frame did not leave the
        // pipeline stuck.
        pipeline_->runDetect(frameOf(Qt::red));
        QTRY_COMPARE(detections_.size(), 2);
        QCOMPARE(detections_[1].name, QStringLiteral("VALID"));
        QTRY_COMPARE(liveness_.size(), 2);
        QCOMPARE(liveness_[1].name, QStringLiteral("VALID"));
    }

    void aFailingModelStillGetsAReplyForEveryFrame() {
        // A classifier in place of the detector: reading its second output fails.
        startPipeline(GeneratedModels::occlusionClassifier());

        // Each frame waits for its own reply before the next is sent, so none is dropped for
        // arriving mid-detection.
        for (int frame = 1; frame <= 3; ++frame) {
            pipeline_->runDetect(frameOf(Qt::red));
            QTRY_COMPARE(detections_.size(), frame);
            QCOMPARE(detections_.last().name, QStringLiteral("NO_FACE"));
        }
    }

    void disposalJoinsBothWorkersAndReleasesTheModels() {
        // The count is awaited rather than read once, so the rounds start only when no worker
        // threads remain.
        QTRY_COMPARE(inferenceThreads(), 0);
        // Three rounds show that the pipeline can be built again after a disposal.
        for (int visit = 0; visit < 3; ++visit) {
            startPipeline(FaceTestFixtures::detector({bigFace()}));
            // One thread per worker, both present once the pipeline is ready.
            QCOMPARE(inferenceThreads(), 2);
            // A frame is left in flight, so disposal may happen while the detection worker is
            // busy.
            pipeline_->runDetect(frameOf(Qt::red));
            // Addresses are taken before disposal so they can be looked up again afterwards.
            const auto detector = pipeline_->detector()->interpreter()->address();
            const auto occlusion = pipeline_->faceLiveness()->interpreter()->address();

            pipeline_->dispose();
            QVERIFY(!pipeline_->isReady());
            // Neither address resolves to an interpreter after dispose, so both models were
            // released.
            QVERIFY(!platform::Interpreter::fromAddress(detector));
            QVERIFY(!platform::Interpreter::fromAddress(occlusion));
            QTRY_COMPARE(inferenceThreads(), 0);
            pipeline_.reset();
        }
    }

private:
    // Installs the given bytes as the detector model, builds the pipeline and waits until it
    // reports ready, so frames sent afterwards are not dropped.
    void startPipeline(const QByteArray& detectorModel) {
        bundle_->install(Detector::modelAsset, detectorModel);
        pipeline_ = std::make_unique<FaceValidation>(FaceTestFixtures::livenessConfig(),
                                                     detectionCallback(), livenessCallback());
        QTRY_VERIFY(pipeline_->isReady());
    }

    // Appends each detection callback's arguments in arrival order.
    kit::FaceDetectionCallback detectionCallback() {
        return [this](const std::vector<Detection>& detections, const RgbImage& image,
                      bool accepted, const QString& name, const QString& message, double percent) {
            detections_.append({detections, image, accepted, name, message, percent});
        };
    }

    // Appends each liveness callback's arguments in arrival order.
    kit::FaceLivenessCallback livenessCallback() {
        return [this](bool accepted, const QString& name, const QString& message) {
            liveness_.append({accepted, name, message});
        };
    }

    std::unique_ptr<TestAssetBundle> bundle_;
    std::unique_ptr<FaceValidation> pipeline_;
    // Callback records in the order received, cleared at the start of each test.
    QList<DetectionCall> detections_;
    QList<LivenessCall> liveness_;
};

QTEST_MAIN(FaceValidationTest)
#include "face_validation_test.moc"
