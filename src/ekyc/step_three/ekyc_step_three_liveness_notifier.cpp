/*
 * Keeps the liveness page's record button state and message bubble text, and runs the upload of
 * the recorded video. uploadVideo refuses a second concurrent upload and hands the request and the
 * verdict to sendAndJudge through ServiceErrorHandler::attempt. It then deletes the video file and
 * restores the button when no verdict was reached. Each setter notifies listeners on its own, so a
 * state change and a message change reach the page as two notifications.
 */
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"

#include <QFile>
#include <QPointer>

#include "ekyc/apis/endpoint_rule.h"
#include "ekyc/apis/models/response/capture_liveness_response_model.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kProcessing = QStringLiteral("Đang xử lý video");
const QString kSuccess = QStringLiteral("Thành công");
const QString kNotRecognised = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");

}  // namespace

void EKycStepThreeLivenessNotifier::setSaptureButtonState(int value) {
    saptureButtonState_ = value;
    notifyListeners();
}

void EKycStepThreeLivenessNotifier::setLivenessMessage(const QString& value) {
    livenessMessage_ = value;
    notifyListeners();
}

void EKycStepThreeLivenessNotifier::reset() {
    saptureButtonState_ = kNotReady;
    livenessMessage_.clear();
    notifyListeners();
}

QCoro::Task<> EKycStepThreeLivenessNotifier::uploadVideo(platform::BuildContext context,
                                                         QString filePath) {
    // A call made while an upload is still running is dropped.
    if (isUploading_) {
        co_return;
    }
    isUploading_ = true;
    // The notifier may be destroyed while the request is in flight; self is then null, and nothing
    // after the await touches a member.
    QPointer<EKycStepThreeLivenessNotifier> self(this);
    const bool judged = co_await ServiceErrorHandler::attempt(sendAndJudge(context, filePath));
    // The video shows the customer's face: it does not stay on the phone.
    QFile::remove(filePath);
    if (!self) {
        co_return;
    }
    // Whatever went wrong, the customer must be able to record again.
    if (!judged) {
        setSaptureButtonState(kNotReady);
    }
    // The flag is cleared only while the notifier still exists, so a later call can upload again.
    isUploading_ = false;
}

QCoro::Task<> EKycStepThreeLivenessNotifier::sendAndJudge(platform::BuildContext context,
                                                          QString filePath) {
    // The processing message and the spinner state are set before the request, so the customer
    // sees both while the upload is in flight.
    setLivenessMessage(kProcessing);
    setSaptureButtonState(kUploading);
    const HttpResponse response = co_await ApiHelper::uploadVideo(filePath);
    const auto answer = uploadRecordOf<CaptureLivenessResponseModel>(response);
    // Any status other than exactly SUCCESS, compared case-sensitively, counts as a refusal.
    if (answer.status != QLatin1String("SUCCESS")) {
        refuse(context, answer.message);
        co_return;
    }
    if (!context.mounted()) {
        // Nothing leads on from a closed page; the next liveness page records afresh.
        reset();
        co_return;
    }
    setSaptureButtonState(kAccepted);
    setLivenessMessage(kSuccess);
    context.navigator()->push(new EKycStepFourPointOne());
}

void EKycStepThreeLivenessNotifier::refuse(const platform::BuildContext& context,
                                           const QString& message) {
    // An empty message from the service falls back to kNotRecognised.
    ToastHelper::showError(message.isEmpty() ? kNotRecognised : message, context.page());
    setSaptureButtonState(kNotReady);
}

}  // namespace ekyc
