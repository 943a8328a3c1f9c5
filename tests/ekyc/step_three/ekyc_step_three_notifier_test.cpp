/*
 * Tests the step-three notifier's front and back card uploads against a scripted service inside a
 * ModuleHarness. Each test scripts answers for kFront or kBack and calls uploadImageFront or
 * uploadImageBack with a BuildContext on the top page. It then waits for the returned task with
 * awaitTask. Assertions check the multipart requests the service received, the notifier's image,
 * error, loading and response state, the navigator stack, toasts, and whether the temporary
 * capture file is left behind. The helpers build JSON bodies and solid-colour pictures, so the
 * data that was sent and kept can be compared exactly.
 */
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/step_three/ekyc_step_three_back_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_front_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "platform/camera/capture_folder.h"
#include "platform/ui/build_context.h"
#include "platform/ui/navigator.h"
#include "support/api_test_fixture.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;
using platform::RgbImage;

namespace {

// Toast text, with the harness's "red: " prefix, that the tests expect when the answer cannot be
// read or the service cannot be reached; a non-JSON 502 instead yields the prefixed
// genericError().
const QString kRetry = QStringLiteral("red: Có lỗi xảy ra, vui lòng thử lại sau");

// Builds a front-side answer body where only status, message and expiry vary; varying doe lets a
// test see which front reading reaches the back review.
QByteArray frontAnswer(const QString& status, const QString& message, const QString& doe) {
    nlohmann::json body{{"status", status.toStdString()},
                        {"code", ""},
                        {"message", message.toStdString()},
                        {"data",
                         {{"name", "NGUYỄN VĂN A"},
                          {"pid", "001234567890"},
                          {"dob", "01/02/1990"},
                          {"doe", doe.toStdString()}}}};
    return QByteArray::fromStdString(body.dump());
}

// Builds a back-side answer body that carries no expiry and has type "chip_back", so the back
// review's doe can only come from the front reading.
QByteArray backAnswer(const QString& status, const QString& message) {
    nlohmann::json body{
        {"status", status.toStdString()},
        {"message", message.toStdString()},
        {"data",
         {{"issueDate", "03/04/2021"}, {"issueLoc", "CỤC CẢNH SÁT"}, {"type", "chip_back"}}}};
    return QByteArray::fromStdString(body.dump());
}

// Builds a 40x25 picture in a single colour; a different red value per call lets a test tell which
// picture the notifier kept, and the size is checked again after JPEG decoding.
RgbImage picture(uint8_t red) {
    RgbImage image(40, 25);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, RgbImage::pack(red, 90, 30));
        }
    }
    return image;
}

}  // namespace

class EKycStepThreeNotifierTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh harness, so scripts, recorded requests, the stack and notifier state
    // never leak between tests; holder_ belongs to the harness scope and stays valid only until
    // cleanup resets module_.
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        holder_ = module_->scope()->read<EKycStepThreeNotifier>();
    }

    void cleanup() { module_.reset(); }

    void frontReadingOpensTheReviewAndSendsTheJpeg() {
        module_->service().script(kFront, 200, frontAnswer("SUCCESS", "ok", "01/02/2035"));
        // A stale error flag and message are set first, to prove that a successful upload clears
        // both.
        holder_->setIsCaptureFrontCameraError(true);
        holder_->setCaptureFrontCameraErrorMessage("old");
        QSignalSpy changed(holder_, &platform::ChangeNotifier::changed);

        awaitTask(holder_->uploadImageFront(context(), picture(200)));

        const auto requests = module_->service().requestsTo(kFront);
        QCOMPARE(requests.size(), 1);
        const auto* part = requests[0].part("file");
        QVERIFY(part);
        QCOMPARE(part->fileName, QStringLiteral("front.jpeg"));
        const QImage sent = QImage::fromData(part->content, "JPEG");
        QCOMPARE(sent.size(), QSize(40, 25));
        // JPEG is lossy, so the red channel is only checked to within 3 of the value sent.
        QVERIFY(qAbs(qRed(sent.pixel(5, 5)) - 200) <= 3);

        QVERIFY(holder_->hasCapturedFrontImage());
        QCOMPARE(*holder_->capturedFrontImage(), picture(200));
        QVERIFY(!holder_->isCaptureFrontCameraError());
        QCOMPARE(holder_->captureFrontCameraErrorMessage(), QString());
        QVERIFY(!holder_->isLoading());
        QVERIFY(changed.count() > 0);
        // The temporary picture is gone once sent.
        QVERIFY(!QFile::exists(platform::CaptureFolder::filePath("front.jpg")));

        // A successful front reading pushes the front review, filled from the answer's data and
        // the kept picture.
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));
        auto* review = qobject_cast<EKycStepThreeFrontCameraReview*>(module_->top());
        QCOMPARE(review->name(), QStringLiteral("NGUYỄN VĂN A"));
        QCOMPARE(review->pid(), QStringLiteral("001234567890"));
        QCOMPARE(review->dob(), QStringLiteral("01/02/1990"));
        QCOMPARE(review->image(), picture(200));
    }

    // One row per side and answer. Refused rows expect the picture dropped, the error flag set,
    // the message shown and no page pushed. The status is matched against FAIL in any letter case,
    // and an empty status on HTTP 200 is accepted. An HTTP error refuses whatever the status says,
    // using the body's message, or genericError() when the message is empty.
    void answersJudgedBySide_data() {
        QTest::addColumn<bool>("front");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("front FAIL") << true << 200 << "FAIL"
                                    << "Ảnh mờ" << true << "Ảnh mờ";
        QTest::newRow("front fail lower case") << true << 200 << "fail"
                                               << "Ảnh mờ" << true << "Ảnh mờ";
        QTest::newRow("front Fail mixed") << true << 200 << "Fail"
                                          << "" << true << "";
        QTest::newRow("front empty status") << true << 200 << ""
                                            << "" << false << "";
        QTest::newRow("back FAIL") << false << 200 << "FAIL"
                                   << "Sai mặt" << true << "Sai mặt";
        // A failure word in any case is a failure on both sides.
        QTest::newRow("back fail lower case") << false << 200 << "fail"
                                              << "Sai mặt" << true << "Sai mặt";
        QTest::newRow("back SUCCESS") << false << 200 << "SUCCESS"
                                      << "" << false << "";
        // A failed call reads nothing from the card, whatever its status says.
        QTest::newRow("front 500 without status") << true << 500 << ""
                                                  << "" << true << genericError();
        QTest::newRow("back 400 with message") << false << 400 << "SUCCESS"
                                               << "Lỗi" << true << "Lỗi";
    }

    void answersJudgedBySide() {
        QFETCH(bool, front);
        QFETCH(int, httpStatus);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        QFETCH(QString, errorText);
        // Both endpoints are scripted, so whichever side a row uploads finds an answer; the expiry
        // value plays no part here.
        module_->service().script(kFront, httpStatus, frontAnswer(status, message, "D1"));
        module_->service().script(kBack, httpStatus, backAnswer(status, message));
        // A snapshot of the stack shows that a refusal pushes nothing and an acceptance pushes
        // exactly one review.
        const QStringList before = module_->stack();

        if (front) {
            awaitTask(holder_->uploadImageFront(context(), picture(10)));
        } else {
            awaitTask(holder_->uploadImageBack(context(), picture(10)));
        }

        QVERIFY(!holder_->isLoading());
        const bool held =
            front ? holder_->hasCapturedFrontImage() : holder_->hasCapturedBackImage();
        const bool error =
            front ? holder_->isCaptureFrontCameraError() : holder_->isCaptureBackCameraError();
        const QString text = front ? holder_->captureFrontCameraErrorMessage()
                                   : holder_->captureBackCameraErrorMessage();
        QCOMPARE(held, !refused);
        QCOMPARE(error, refused);
        QCOMPARE(text, errorText);
        if (refused) {
            QCOMPARE(module_->stack(), before);
        } else {
            QCOMPARE(module_->stack().size(), before.size() + 1);
        }
        // The other side is left alone.
        QVERIFY(!(front ? holder_->hasCapturedBackImage() : holder_->hasCapturedFrontImage()));
        // The temporary capture file must be gone whether the answer was accepted or refused.
        QVERIFY(
            !QFile::exists(platform::CaptureFolder::filePath(front ? "front.jpg" : "back.jpg")));
    }

    // The back review must show the expiry of the latest front reading (09/09/2039), not the first
    // one (01/01/2030).
    void backReviewShowsTheLatestFrontExpiry() {
        module_->service().script(kFront, 200, frontAnswer("SUCCESS", "", "01/01/2030"));
        awaitTask(holder_->uploadImageFront(context(), picture(1)));
        holder_->clearCapturedFrontImage();
        module_->service().script(kFront, 200, frontAnswer("SUCCESS", "", "09/09/2039"));
        awaitTask(holder_->uploadImageFront(context(), picture(2)));
        // The stored response model is replaced by the second reading.
        QCOMPARE(holder_->captureFrontResponseModel()->data.doe, QStringLiteral("09/09/2039"));

        module_->service().script(kBack, 200, backAnswer("SUCCESS", ""));
        awaitTask(holder_->uploadImageBack(context(), picture(3)));
        const auto requests = module_->service().requestsTo(kBack);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].part("file")->fileName, QStringLiteral("back.jpeg"));
        auto* review = qobject_cast<EKycStepThreeBackCameraReview*>(module_->top());
        QVERIFY(review);
        QCOMPARE(review->issueDate(), QStringLiteral("03/04/2021"));
        // The back answer has no doe, so this value is proof that it was taken from the stored
        // front reading.
        QCOMPARE(review->doe(), QStringLiteral("09/09/2039"));
        QCOMPARE(review->issueLoc(), QStringLiteral("CỤC CẢNH SÁT"));
        QCOMPARE(review->type(), QStringLiteral("chip_back"));
    }

    // Bodies that cannot be used. Non-JSON with 200 and wrongly typed data both give kRetry, while
    // non-JSON with 502 gives only the prefixed genericError() toast.
    void brokenAnswersClearTheBusyFlagAndThePicture_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("not json, 200") << 200 << QByteArray("<html>") << QStringList{kRetry};
        QTest::newRow("not json, 502, client toast only")
            << 502 << QByteArray("Bad gateway") << QStringList{"red: " + genericError()};
        QTest::newRow("data of the wrong type")
            << 200 << QByteArray(R"({"status":"SUCCESS","data":{"name":5}})")
            << QStringList{kRetry};
    }

    // Whatever breaks, the busy flag is cleared, the picture is dropped, the temporary file is
    // removed and no page is pushed; EKycStepOne is the harness's starting page.
    void brokenAnswersClearTheBusyFlagAndThePicture() {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        module_->service().script(kFront, httpStatus, body);
        awaitTask(holder_->uploadImageFront(context(), picture(7)));
        QVERIFY(!holder_->isLoading());
        QVERIFY(!holder_->hasCapturedFrontImage());
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QCOMPARE(module_->toastTexts(), toasts);
        QVERIFY(!QFile::exists(platform::CaptureFolder::filePath("front.jpg")));
    }

    void unreachableServiceClearsTheBusyFlag() {
        // Stopping the service makes the call fail to connect, which is reported with the same
        // kRetry toast as an unreadable answer.
        module_->service().stop();
        awaitTask(holder_->uploadImageBack(context(), picture(7)));
        QVERIFY(!holder_->isLoading());
        QVERIFY(!holder_->hasCapturedBackImage());
        QCOMPARE(module_->toastTexts(), QStringList{kRetry});
    }

    void secondUploadWhileOneRunsIsIgnored() {
        // The front answer is scripted with a delay of 300, so the first upload is still running
        // while the next two calls are made.
        module_->service().script(kFront, 200, frontAnswer("SUCCESS", "", "D"), 300);
        module_->service().script(kBack, 200, backAnswer("SUCCESS", ""));
        auto first = holder_->uploadImageFront(context(), picture(1));
        QVERIFY(holder_->isLoading());
        awaitTask(holder_->uploadImageFront(context(), picture(2)));
        awaitTask(holder_->uploadImageBack(context(), picture(3)));
        // The ignored calls finish without touching the busy flag, which still belongs to the
        // first upload.
        QVERIFY(holder_->isLoading());
        awaitTask(std::move(first));
        QVERIFY(!holder_->isLoading());
        // Only the first upload reached the service; the picture it kept and the single review it
        // pushed show that the others changed nothing.
        QCOMPARE(module_->service().requests().size(), 1);
        QCOMPARE(*holder_->capturedFrontImage(), picture(1));
        QCOMPARE(module_->stack().size(), 2);
    }

    // The answer of a page that has gone is dropped: a later camera page shows neither its
    // picture nor its reading, and no review opens.
    void pageGoneMeanwhileOpensNothing() {
        // The scripted answer is held back, so the probe page can be popped before the answer
        // arrives.
        module_->service().script(kFront, 200, frontAnswer("SUCCESS", "", "D"));
        module_->service().hold(kFront);
        auto* page = new platform::Page();
        page->setObjectName("Probe");
        module_->navigator()->push(page);
        auto upload = holder_->uploadImageFront(platform::BuildContext(page), picture(1));
        // The picture is stored as soon as the upload starts, before any answer.
        QVERIFY(holder_->hasCapturedFrontImage());
        module_->navigator()->pop();
        // The test waits until the request has really arrived, so releasing it delivers the answer
        // only after the page is gone.
        QTRY_COMPARE(module_->service().requestsTo(kFront).size(), 1);
        module_->service().release(kFront);
        awaitTask(std::move(upload));
        // No review was pushed, the early-stored picture and the reading were cleared, and no
        // error was raised.
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QVERIFY(!holder_->hasCapturedFrontImage());
        QVERIFY(!holder_->captureFrontResponseModel());
        QVERIFY(!holder_->isCaptureFrontCameraError());
        QVERIFY(!holder_->isLoading());
    }

    void setOrVIKCameraImageOnlyNotifies() {
        holder_->setCaptureBackCameraErrorMessage("x");
        QSignalSpy changed(holder_, &platform::ChangeNotifier::changed);
        // A 2x2 BGRA frame with no bytes; the call emits changed exactly once and leaves the
        // images, the error message and the busy flag as they were.
        holder_->setOrVIKCameraImage(
            platform::CameraImage{platform::ImageFormatGroup::Bgra8888, 2, 2, {}});
        QCOMPARE(changed.count(), 1);
        QVERIFY(!holder_->hasCapturedFrontImage());
        QCOMPARE(holder_->captureBackCameraErrorMessage(), QStringLiteral("x"));
        QVERIFY(!holder_->isLoading());
    }

private:
    // Built on whatever page is on top now, so any page the notifier pushes lands above it.
    platform::BuildContext context() const { return platform::BuildContext(module_->top()); }

    std::unique_ptr<ModuleHarness> module_;
    EKycStepThreeNotifier* holder_ = nullptr;
};

QTEST_MAIN(EKycStepThreeNotifierTest)
#include "ekyc_step_three_notifier_test.moc"
