/*
 * Drives the liveness notifier's video upload against the harness's scripted service and checks
 * what each reply does to the button state, the hint, the toasts, the navigator stack and the
 * recorded file. init pushes a bare page named LivenessPage, starts the button at kRecording and
 * writes a fresh video file, so every test can check that its file was deleted. upload() starts
 * uploadVideo without awaiting it, so the tests wait for results with QTRY_COMPARE.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "platform/async/unawaited.h"
#include "platform/ui/build_context.h"
#include "platform/ui/navigator.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;
using Notifier = EKycStepThreeLivenessNotifier;

namespace {

// kGeneric follows a reply with an error status; kRetry follows a 200 reply that cannot be read,
// or no reply at all.
const QString kGeneric = QStringLiteral("red: Đã có lỗi xảy ra vui lòng thử lại sau");
const QString kRetry = QStringLiteral("red: Có lỗi xảy ra, vui lòng thử lại sau");
// The length is given because the bytes begin with zeros, where a char-pointer constructor without
// a length would stop; 4 bytes plus 22 characters make 26.
const QByteArray kVideo(
    "\x00\x00\x00\x18"
    "ftypmp42 recorded face",
    26);

}  // namespace

class EKycStepThreeLivenessNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        host_ = new platform::Page();
        host_->setObjectName(QStringLiteral("LivenessPage"));
        module_->navigator()->push(host_);
        holder()->setSaptureButtonState(Notifier::kRecording);
        // The counter lives on the single test object that QTest reuses for every slot, so each
        // test and row gets a new file name in the same temporary directory.
        video_ = dir_.filePath(QStringLiteral("liveness-%1.mp4").arg(++videos_));
        QFile file(video_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kVideo);
    }

    void cleanup() { module_.reset(); }

    void anAcceptedVideoOpensStepFourPointOne() {
        // A success reply with readable data leaves the holder accepted and pushes step 4.1 over
        // the host page.
        module_->service().script(kLiveness, 200,
                                  R"({"status":"SUCCESS","data":{"issueDate":"01/01/2020"}})");
        upload();

        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kAccepted));
        QCOMPARE(holder()->livenessMessage(), QStringLiteral("Thành công"));
        QCOMPARE(module_->stack(),
                 (QStringList{"EKycStepOne", "LivenessPage", "EKycStepFourPointOne"}));
        const auto sent = module_->service().requestsTo(kLiveness);
        QCOMPARE(sent.size(), 1);
        // The upload sends the file's bytes under a fixed part name, file name and content type,
        // whatever the local file is called.
        const auto* part = sent.first().part("file");
        QVERIFY(part);
        QCOMPARE(part->fileName, QStringLiteral("liveness.mp4"));
        QCOMPARE(part->contentType, QStringLiteral("file/mp4"));
        QCOMPARE(part->content, kVideo);
        // The recorded file is removed after the upload, here and in every failure test below.
        QVERIFY(!QFile::exists(video_));
    }

    void whileUploadingTheButtonSpinsAndASecondStartIsIgnored() {
        // The trailing argument holds the reply back, so the uploading state and its hint can be
        // read before the reply arrives.
        module_->service().script(kLiveness, 200, R"({"status":"SUCCESS"})", 300);
        upload();
        QCOMPARE(holder()->saptureButtonState(), int(Notifier::kUploading));
        QCOMPARE(holder()->livenessMessage(), QStringLiteral("Đang xử lý video"));
        // A second start while uploading must not send anything; qWait gives a stray request or
        // push time to show before the counts are checked.
        upload();

        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kAccepted));
        QTest::qWait(100);
        QCOMPARE(module_->service().requestsTo(kLiveness).size(), 1);
        QCOMPARE(module_->stack().count("EKycStepFourPointOne"), 1);
    }

    void aRefusedVideoLetsTheCustomerTryAgain_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("service message")
            << QByteArray(R"({"status":"FAIL","message":"Khuôn mặt không khớp"})")
            << QStringList{"red: Khuôn mặt không khớp"};
        QTest::newRow("no message")
            << QByteArray(R"({"status":"FAIL"})")
            << QStringList{"red: Không nhận diện được khuôn mặt, vui lòng thử lại"};
        // The status is matched case-sensitively, so lower-case success is a refusal, and an empty
        // message falls back to the default toast.
        QTest::newRow("lower-case success")
            << QByteArray(R"({"status":"success","message":""})")
            << QStringList{"red: Không nhận diện được khuôn mặt, vui lòng thử lại"};
    }

    void aRefusedVideoLetsTheCustomerTryAgain() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        module_->service().script(kLiveness, 200, body);
        upload();

        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kNotReady));
        QCOMPARE(module_->toastTexts(), toasts);
        // The hint waits for the next occlusion verdict.
        QCOMPARE(holder()->livenessMessage(), QStringLiteral("Đang xử lý video"));
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "LivenessPage"}));
        QVERIFY(!QFile::exists(video_));
    }

    void aFailedUploadDoesNotLeaveTheButtonSpinning_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("server error with an envelope")
            << 500 << QByteArray(R"({"status":"FAIL","message":"Lỗi hệ thống"})")
            << QStringList{kGeneric, "red: Lỗi hệ thống"};
        QTest::newRow("server error, not JSON")
            << 502 << QByteArray("<html>Bad gateway</html>") << QStringList{kGeneric};
        QTest::newRow("200, not JSON") << 200 << QByteArray("OK") << QStringList{kRetry};
        // A SUCCESS status still fails when the data field holds a value of the wrong type; it
        // ends like unreadable JSON.
        QTest::newRow("200, data of the wrong type")
            << 200 << QByteArray(R"({"status":"SUCCESS","data":{"issueLoc":7}})")
            << QStringList{kRetry};
    }

    void aFailedUploadDoesNotLeaveTheButtonSpinning() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        module_->service().script(kLiveness, status, body);
        upload();

        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kNotReady));
        QCOMPARE(module_->toastTexts(), toasts);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "LivenessPage"}));
        QVERIFY(!QFile::exists(video_));
        retryIsAccepted();
    }

    void anUnreachableServiceDoesNotLeaveTheButtonSpinning() {
        // With the service stopped the request gets no reply, and this ends like an unreadable 200
        // reply.
        module_->service().stop();
        upload();

        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kNotReady));
        QCOMPARE(module_->toastTexts(), QStringList{kRetry});
        QVERIFY(!QFile::exists(video_));
    }

    // Nothing leads on from a closed page: the next liveness page must be able to record.
    void aPageClosedDuringTheUploadOpensNothing() {
        module_->service().script(kLiveness, 200, R"({"status":"SUCCESS"})", 300);
        upload();
        // The host page is popped while the reply is still held back.
        module_->navigator()->pop();

        // Popping does not change the state at once. The state falls to not ready with an empty
        // hint only when the upload ends, and no page is pushed even after a short wait.
        QCOMPARE(holder()->saptureButtonState(), int(Notifier::kUploading));
        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kNotReady));
        QCOMPARE(holder()->livenessMessage(), QString());
        QTest::qWait(50);
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
    }

private:
    // The holder is read from the module scope on every call rather than kept, so each use sees
    // the scope's present holder.
    Notifier* holder() const { return module_->scope()->read<Notifier>(); }

    void upload() { platform::unawaited(holder()->uploadVideo(host_->context(), video_)); }

    // After a failure the same holder takes the next video.
    void retryIsAccepted() {
        // The failed upload deleted the file, so it is written again at the same path before the
        // next upload.
        QFile file(video_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kVideo);
        file.close();
        module_->service().script(kLiveness, 200, R"({"status":"SUCCESS"})");
        upload();
        QTRY_COMPARE(holder()->saptureButtonState(), int(Notifier::kAccepted));
    }

    QTemporaryDir dir_;
    int videos_ = 0;
    QString video_;
    std::unique_ptr<ModuleHarness> module_;
    platform::Page* host_ = nullptr;
};

QTEST_MAIN(EKycStepThreeLivenessNotifierTest)
#include "ekyc_step_three_liveness_notifier_test.moc"
