#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"

#include <QFile>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/api_helper.h"
#include "ekyc/apis/json_reading.h"
#include "ekyc/apis/models/response/capture_liveness_response_model.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "platform/log/debug_log.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kProcessing = QStringLiteral("Đang xử lý video");
const QString kSuccess = QStringLiteral("Thành công");
const QString kNotRecognised = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");

CaptureLivenessResponseModel decode(const HttpResponse& response) {
    try {
        return CaptureLivenessResponseModel::fromJson(wire::decodeJsonObject(response.bodyBytes));
    } catch (const ApiError&) {
        // Any other status already had the service client's toast.
        if (response.statusCode == 200) {
            ToastHelper::showError(ApiHelper::genericError());
        }
        throw;
    }
}

}  // namespace

void EKycStepThreeLivenessNotifier::setSaptureButtonState(int value) {
    saptureButtonState_ = value;
    notifyListeners();
}

void EKycStepThreeLivenessNotifier::setLivenessMessage(const QString& value) {
    livenessMessage_ = value;
    notifyListeners();
}

QCoro::Task<> EKycStepThreeLivenessNotifier::uploadVideo(platform::BuildContext context,
                                                         QString filePath) {
    if (isUploading_) {
        co_return;
    }
    isUploading_ = true;
    try {
        co_await sendAndJudge(context, filePath);
    } catch (const std::exception& e) {
        // Whatever went wrong, the customer must be able to record again.
        platform::DebugLog::print(QString::fromUtf8(e.what()));
        setSaptureButtonState(kNotReady);
    }
    // The video shows the customer's face: it does not stay on the phone.
    QFile::remove(filePath);
    isUploading_ = false;
}

QCoro::Task<> EKycStepThreeLivenessNotifier::sendAndJudge(platform::BuildContext context,
                                                          QString filePath) {
    setLivenessMessage(kProcessing);
    setSaptureButtonState(kUploading);
    HttpResponse response;
    try {
        response = co_await ApiHelper::uploadVideo(filePath);
    } catch (const TransportError&) {
        // The service client shows nothing when no answer came.
        ToastHelper::showError(ApiHelper::genericError());
        throw;
    }
    const CaptureLivenessResponseModel answer = decode(response);
    if (answer.status != QLatin1String("SUCCESS")) {
        refuse(answer.message);
        co_return;
    }
    setSaptureButtonState(kAccepted);
    setLivenessMessage(kSuccess);
    if (context.mounted()) {
        context.navigator()->push(new EKycStepFourPointOne());
    }
}

void EKycStepThreeLivenessNotifier::refuse(const QString& message) {
    ToastHelper::showError(message.isEmpty() ? kNotRecognised : message);
    setSaptureButtonState(kNotReady);
}

}  // namespace ekyc
