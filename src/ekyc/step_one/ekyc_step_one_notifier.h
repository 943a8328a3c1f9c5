#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "ekyc/apis/models/response/step_one_response_model.h"
#include "ekyc/helpers/service_error_handler.h"
#include "platform/camera/camera_description.h"
#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

// Step one's state: the typed phone and identity numbers with their errors, the registration,
// and what later pages need of it (the cameras, the registration answer, the OTP session).
class EKycStepOneNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    const QString& phoneError() const { return phoneError_; }
    const QString& phoneNumber() const { return phoneNumber_; }
    const QString& idNumberError() const { return idNumberError_; }
    const QString& idNumber() const { return idNumber_; }
    bool isLoading() const { return isLoading_; }

    void setPhoneNumber(const QString& value);
    void setIdNumber(const QString& value);
    void validatePhoneNumber();
    void setIsLoading(bool value);

    // Checks both numbers, then starts the registration without waiting for it.
    void onSubmit(const platform::BuildContext& context);
    // Registers, or with changePhone moves the record to the typed number; either asks for a code,
    // and past the limit of codes nothing is sent.
    QCoro::Task<> callStepOne(platform::BuildContext context, bool changePhone);
    // Counts a resend and asks for a new code: the registration again, or on the signing page the
    // signing code; closes the OTP page past the limit. True when a new code went out.
    QCoro::Task<bool> resendOtp(platform::BuildContext context, bool signingCode = false);

    // Stored silently: nothing on the page depends on it.
    void setCameras(const platform::CameraList& cameras) { cameras_ = cameras; }
    const platform::CameraList& cameras() const { return cameras_; }

    void setStepOneResponseModel(const StepOneResponseModel& model);
    const StepOneResponseModel& stepOneResponseModel() const;
    void setSessionToConfirmed(const QString& value);
    const QString& sessionToConfirmed() const { return sessionToConfirmed_; }

private:
    QCoro::Task<StepOneResponseModel> submit(bool changePhone) const;
    QCoro::Task<bool> resendRegistration(platform::BuildContext context,
                                         std::optional<ServiceErrorHandler::Kind>* failure);
    QCoro::Task<bool> resendSigningCode(std::optional<ServiceErrorHandler::Kind>* failure);
    // `accepted` tells whether the service took the registration.
    QCoro::Task<> registerAndRoute(platform::BuildContext context, bool changePhone,
                                   bool* accepted);
    QCoro::Task<> storeTokenAndOpenStepTwo(platform::BuildContext context,
                                           StepOneResponseModel answer);
    void keepAnswer(const StepOneResponseModel& answer);
    void _showLead02Dialog(const platform::BuildContext& context, const QString& phoneDB);

    QString phoneError_;
    QString phoneNumber_;
    QString idNumberError_;
    QString idNumber_;
    platform::CameraList cameras_;
    bool isLoading_ = false;
    std::optional<StepOneResponseModel> stepOneResponseModel_;
    QString sessionToConfirmed_;
};

}  // namespace ekyc
