/*
 * Exercises the two workers behind face validation: the detection worker, which turns a camera
 * frame into an upright RGB image with its detections and a face crop, and the occlusion worker,
 * which scores a crop once per detection. Both post their replies through a ReplyPort bound to
 * this test object, and the replies collect in replies_, so each test waits for the expected reply
 * count before inspecting them. The device flavour is reset around every test because it decides
 * whether frames are turned.
 */
#include <QTest>
#include <algorithm>

#include "analysis_kit/utils/detect_isolate.h"
#include "analysis_kit/utils/face_liveness_isolate.h"
#include "platform/device/device_info.h"
#include "platform/inference/interpreter.h"
#include "support/camera_frames.h"
#include "support/face_test_fixtures.h"
#include "support/generated_models.h"

using kit::DetectionReply;
using kit::DetectIsolate;
using kit::FaceLivenessIsolate;
using kit::FaceLivenessIsolateData;
using kit::IsolateData;
using kit::IsolateReply;
using kit::OcclusionReply;
using platform::CameraImage;
using platform::DeviceInfo;
using platform::Interpreter;
using platform::PlatformFlavour;
using platform::RgbImage;

namespace {

// One face at the centre anchor, used by every detector model built in these tests.
FaceTestFixtures::Face bigFace() {
    return {FaceTestFixtures::kCentreAnchor, FaceTestFixtures::rawFace(674, 0.5, 0.5, 0.7)};
}

RgbImage filled(int width, int height, uint32_t pixel) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        std::fill(image.row(y), image.row(y) + width, pixel);
    }
    return image;
}

}  // namespace

class FaceIsolatesTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts on the non-iOS flavour with no stored replies.
    void init() {
        DeviceInfo::setFlavour(PlatformFlavour::Other);
        replies_.clear();
    }

    void cleanup() { DeviceInfo::setFlavour(PlatformFlavour::Other); }

    void detectionReplyCarriesTheUprightImageAndBothResults_data() {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QSize>("imageSize");

        // On the non-iOS flavour the 1280 x 720 frame arrives as a 720 x 1280 image; on iOS its
        // size is kept.
        QTest::newRow("Android turns the frame") << false << QSize(720, 1280);
        QTest::newRow("iOS keeps it") << true << QSize(1280, 720);
    }

    void detectionReplyCarriesTheUprightImageAndBothResults() {
        QFETCH(bool, ios);
        QFETCH(QSize, imageSize);

        DeviceInfo::setFlavour(ios ? PlatformFlavour::IOS : PlatformFlavour::Other);
        auto model = Interpreter::fromBuffer(FaceTestFixtures::detector({bigFace()}));
        // The entry point is called directly with the model's address rather than the interpreter
        // object, and its reply still comes back through the port.
        DetectIsolate::entryPoint(IsolateData{camera_frames::solidBgra(1280, 720, 200, 0, 0),
                                              model->address(), port(),
                                              FaceTestFixtures::livenessConfig()});

        QTRY_COMPARE(replies_.size(), 1);
        const auto& reply = std::get<DetectionReply>(replies_.front());
        QCOMPARE(reply.image.width(), imageSize.width());
        QCOMPARE(reply.image.height(), imageSize.height());
        // The single face appears both in all detections and in inMask, and the crop cut around it
        // is shorter than the full image.
        QCOMPARE(reply.all.size(), std::size_t(1));
        QCOMPARE(reply.inMask.size(), std::size_t(1));
        QVERIFY(!reply.crop.isEmpty());
        QVERIFY(reply.crop.height() < reply.image.height());
    }

    void detectionWorkerWorksOnItsOwnCopyOfTheFrame() {
        auto model = Interpreter::fromBuffer(FaceTestFixtures::detector({bigFace()}));
        DetectIsolate isolate;
        // The worker takes messages only once it has published its send port.
        isolate.start();
        QTRY_VERIFY(isolate.hasSendPort());

        // A large first frame keeps the worker busy while the camera reuses the second's buffer.
        isolate.send(IsolateData{camera_frames::solidBgra(3000, 3000, 0, 0, 200), model->address(),
                                 port(), FaceTestFixtures::livenessConfig()});
        // cameraBuffer holds a red frame and borrowed wraps the same bytes without copying, as
        // QByteArray::fromRawData does, so writing into cameraBuffer after send plays the camera
        // reusing its buffer.
        QByteArray cameraBuffer = camera_frames::solidBgra(320, 180, 200, 0, 0).planes[0].bytes;
        const QByteArray nextFrame = camera_frames::solidBgra(320, 180, 0, 200, 0).planes[0].bytes;
        CameraImage borrowed = camera_frames::solidBgra(320, 180, 0, 0, 0);
        borrowed.planes[0].bytes =
            QByteArray::fromRawData(cameraBuffer.constData(), cameraBuffer.size());
        isolate.send(
            IsolateData{borrowed, model->address(), port(), FaceTestFixtures::livenessConfig()});
        // Green bytes are written only after send has returned, while the worker is still busy
        // with the large frame.
        std::copy(nextFrame.begin(), nextFrame.end(), cameraBuffer.data());

        QTRY_COMPARE(replies_.size(), 2);
        const RgbImage& image = std::get<DetectionReply>(replies_[1]).image;
        // The pixel is still red, so the frame was copied before send returned.
        QCOMPARE(image.pixel(10, 10), RgbImage::pack(200, 0, 0));
        isolate.stop();
    }

    void occlusionWorkerRepliesOncePerDetection_data() {
        QTest::addColumn<int>("detections");
        QTest::addColumn<bool>("liveModel");
        QTest::addColumn<int>("replies");
        QTest::addColumn<bool>("scored");

        // Columns are detection count, whether the model stays alive, expected replies and whether
        // scores are present: no detection still yields one unscored reply, and each further
        // detection adds one reply.
        QTest::newRow("no detection: no scores") << 0 << true << 1 << false;
        QTest::newRow("one detection") << 1 << true << 1 << true;
        QTest::newRow("two detections: two replies") << 2 << true << 2 << true;
        QTest::newRow("released model: no scores") << 1 << false << 1 << false;
    }

    void occlusionWorkerRepliesOncePerDetection() {
        QFETCH(int, detections);
        QFETCH(bool, liveModel);
        QFETCH(int, replies);
        QFETCH(bool, scored);

        auto model = Interpreter::fromBuffer(GeneratedModels::occlusionClassifier());
        const auto address = model->address();
        // Releasing the model leaves only a stale address, for which the test expects one reply
        // without scores.
        if (!liveModel) {
            model.reset();
        }
        FaceLivenessIsolate isolate;
        isolate.start();
        QTRY_VERIFY(isolate.hasSendPort());
        const RgbImage crop = filled(120, 160, RgbImage::pack(0, 0, 230));
        // Default-constructed detections are enough here, since the expected scores depend only on
        // the blue crop.
        isolate.send(FaceLivenessIsolateData{crop, address, port(),
                                             std::vector<kit::Detection>(detections)});

        QTRY_COMPARE(replies_.size(), replies);
        for (const IsolateReply& reply : replies_) {
            const auto& occlusion = std::get<OcclusionReply>(reply);
            QCOMPARE(occlusion.image, crop);
            QCOMPARE(occlusion.scores.has_value(), scored);
            if (scored) {
                const auto best =
                    std::max_element(occlusion.scores->begin(), occlusion.scores->end());
                // The blue crop puts the highest score at index 2 in every reply.
                QCOMPARE(best - occlusion.scores->begin(), 2);
            }
        }
        isolate.stop();
    }

private:
    kit::ReplyPort port() {
        // Replies are appended in arrival order, so replies_[1] is the second reply received.
        return kit::ReplyPort(this, [this](const IsolateReply& reply) { replies_.append(reply); });
    }

    QList<IsolateReply> replies_;
};

QTEST_MAIN(FaceIsolatesTest)
#include "face_isolates_test.moc"
