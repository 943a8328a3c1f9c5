/*
 * Uploads the card pictures of step three and turns the service's answer into either a review page
 * or an error under the capture window. Both sides share one flow. upload checks isLoading_, and
 * sendAndJudge stores the picture, writes it as a JPEG to a side-specific file, sends it and
 * passes the answer to judgeFront or judgeBack. upload then removes the file and clears the
 * picture when no verdict came back. The front answer is kept in captureFrontResponseModel_
 * because the back review takes its expiry date. Every setter notifies listeners separately.
 */
#include "ekyc/step_three/ekyc_step_three_notifier.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>

#include "ekyc/apis/endpoint_rule.h"
#include "ekyc/apis/models/response/capture_back_response_model.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/step_three/ekyc_step_three_back_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_front_camera_review.h"
#include "platform/camera/capture_folder.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

// QSaveFile writes to a temporary file and replaces filePath only on commit, so a failed write
// leaves no partial JPEG under that name. A failed open, a short write or a failed commit throws,
// which ends sendAndJudge before any request is sent.
void writeFile(const QString& filePath, const QByteArray& bytes) {
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(filePath, file.errorString()).toStdString());
    }
}

// An answer that is not a 200 carries no reading of the card, whatever its status says.
bool isRefusal(const HttpResponse& response, const QString& status) {
    // The status is compared after toUpper, so "fail" and "Fail" count as refusals too. A 200 with
    // any other status, including an empty one, is treated as a reading.
    return response.statusCode != 200 || status.toUpper() == QLatin1String("FAIL");
}

// The error box text of a refusal: the service's message, or the generic error when a failed
// call left none.
QString refusalText(const HttpResponse& response, const QString& message) {
    // A refused 200 with no message yields an empty text. Only a non-200 answer without a message
    // gets the generic error.
    if (message.isEmpty() && response.statusCode != 200) {
        return ApiHelper::genericError();
    }
    return message;
}

}  // namespace

void EKycStepThreeNotifier::setIsLoading(bool value) {
    isLoading_ = value;
    notifyListeners();
}

void EKycStepThreeNotifier::setIsCaptureFrontCameraError(bool value) {
    isFrontError_ = value;
    notifyListeners();
}

void EKycStepThreeNotifier::setCaptureFrontCameraErrorMessage(const QString& value) {
    frontErrorMessage_ = value;
    notifyListeners();
}

void EKycStepThreeNotifier::setIsCaptureBackCameraError(bool value) {
    isBackError_ = value;
    notifyListeners();
}

void EKycStepThreeNotifier::setCaptureBackCameraErrorMessage(const QString& value) {
    backErrorMessage_ = value;
    notifyListeners();
}

void EKycStepThreeNotifier::setCapturedFrontImage(const platform::RgbImage& picture) {
    capturedFrontImage_ = picture;
    notifyListeners();
}

void EKycStepThreeNotifier::clearCapturedFrontImage() {
    capturedFrontImage_.reset();
    notifyListeners();
}

void EKycStepThreeNotifier::setCapturedBackImage(const platform::RgbImage& picture) {
    capturedBackImage_ = picture;
    notifyListeners();
}

void EKycStepThreeNotifier::clearCapturedBackImage() {
    capturedBackImage_.reset();
    notifyListeners();
}

// The frame is neither stored nor read; the call only wakes the listeners.
void EKycStepThreeNotifier::setOrVIKCameraImage(const platform::CameraImage&) {
    notifyListeners();
}

QCoro::Task<> EKycStepThreeNotifier::uploadImageFront(platform::BuildContext context,
                                                      platform::RgbImage picture) {
    return upload(Side::Front, std::move(context), std::move(picture));
}

QCoro::Task<> EKycStepThreeNotifier::uploadImageBack(platform::BuildContext context,
                                                     platform::RgbImage picture) {
    return upload(Side::Back, std::move(context), std::move(picture));
}

QCoro::Task<> EKycStepThreeNotifier::upload(Side side, platform::BuildContext context,
                                            platform::RgbImage picture) {
    // Both sides write their own temporary file; a second upload would race the first.
    if (isLoading_) {
        co_return;
    }
    setIsLoading(true);
    // The file name is fixed per side, so every upload of a side reuses the same path.
    const QString filePath = platform::CaptureFolder::filePath(
        side == Side::Front ? QStringLiteral("front.jpg") : QStringLiteral("back.jpg"));
    QPointer<EKycStepThreeNotifier> self(this);
    const bool judged =
        co_await ServiceErrorHandler::attempt(sendAndJudge(side, context, picture, filePath));
    // The card picture does not stay on the phone.
    QFile::remove(filePath);
    if (!self) {
        co_return;
    }
    if (!judged) {
        // Nothing was read from this picture: the live window comes back for another one.
        clearPicture(side);
    }
    // This line is reached only while the notifier still exists, so a destroyed notifier is never
    // touched after the await.
    setIsLoading(false);
}

QCoro::Task<> EKycStepThreeNotifier::sendAndJudge(Side side, platform::BuildContext context,
                                                  platform::RgbImage picture, QString filePath) {
    const QByteArray jpeg = picture.encodeJpeg(100);
    // The picture is stored before the request, so listeners can show the still picture while it
    // uploads. If writing or sending fails, upload clears it again.
    if (side == Side::Front) {
        setCapturedFrontImage(picture);
    } else {
        setCapturedBackImage(picture);
    }
    writeFile(filePath, jpeg);
    // Both the endpoint and the name passed to ApiHelper::upload follow the side: kFrontPath with
    // "front", kBackPath with "back".
    const QString path = QString::fromLatin1(side == Side::Front ? kFrontPath : kBackPath);
    const QString name = side == Side::Front ? QStringLiteral("front") : QStringLiteral("back");
    const HttpResponse response = co_await ApiHelper::upload(path, filePath, name);
    // The page that took the picture has gone: a later camera page shows only its own work.
    if (!context.mounted()) {
        clearPicture(side);
        co_return;
    }
    if (side == Side::Front) {
        judgeFront(response, context, picture);
    } else {
        judgeBack(response, context, picture);
    }
}

void EKycStepThreeNotifier::judgeFront(const HttpResponse& response,
                                       const platform::BuildContext& context,
                                       const platform::RgbImage& picture) {
    // The answer is stored before its status is judged, so a refused front answer also replaces
    // the previous reading.
    captureFrontResponseModel_ = uploadRecordOf<CaptureFrontResponseModel>(response);
    const CaptureFrontResponseModel& answer = *captureFrontResponseModel_;
    if (isRefusal(response, answer.status)) {
        refuse(Side::Front, refusalText(response, answer.message));
        return;
    }
    // A reading clears any earlier refusal of this side before the review page is pushed.
    clearError(Side::Front);
    if (context.mounted()) {
        context.navigator()->push(new EKycStepThreeFrontCameraReview(
            picture, answer.data.name, answer.data.pid, answer.data.dob));
    }
}

void EKycStepThreeNotifier::judgeBack(const HttpResponse& response,
                                      const platform::BuildContext& context,
                                      const platform::RgbImage& picture) {
    const auto answer = uploadRecordOf<CaptureBackResponseModel>(response);
    if (isRefusal(response, answer.status)) {
        refuse(Side::Back, refusalText(response, answer.message));
        return;
    }
    clearError(Side::Back);
    // The back page is reached through the front review, so a front reading is there.
    const QString doe =
        captureFrontResponseModel_ ? captureFrontResponseModel_->data.doe : QString();
    // Without a stored front answer, the expiry date handed to the back review is an empty string.
    if (context.mounted()) {
        context.navigator()->push(new EKycStepThreeBackCameraReview(
            picture, answer.data.issueDate, doe, answer.data.issueLoc, answer.data.type));
    }
}

void EKycStepThreeNotifier::refuse(Side side, const QString& text) {
    // The picture is cleared first so the live window returns. The message is set before the flag,
    // so listeners that react to the flag already find the new text.
    clearPicture(side);
    if (side == Side::Front) {
        setCaptureFrontCameraErrorMessage(text);
        setIsCaptureFrontCameraError(true);
    } else {
        setCaptureBackCameraErrorMessage(text);
        setIsCaptureBackCameraError(true);
    }
}

void EKycStepThreeNotifier::clearPicture(Side side) {
    if (side == Side::Front) {
        clearCapturedFrontImage();
    } else {
        clearCapturedBackImage();
    }
}

void EKycStepThreeNotifier::clearError(Side side) {
    if (side == Side::Front) {
        // Clearing sets the message first and then the flag, so listeners hear two notifications.
        setCaptureFrontCameraErrorMessage(QString());
        setIsCaptureFrontCameraError(false);
    } else {
        setCaptureBackCameraErrorMessage(QString());
        setIsCaptureBackCameraError(false);
    }
}

}  // namespace ekyc
