/*
 * Holds step one's input and runs the registration. The setters store and trim the typed numbers,
 * and onSubmit checks both. callStepOne charges a code request with EKycOTPNotifier, calls the
 * service, and settles the charge once the call ends. The answer's code picks the route: an OTP
 * page, a dialog offering to move the record to the new phone, or step two after the token is
 * stored. resendOtp charges and settles the same way for a resend. QPointer guards let the holder
 * or the OTP notifier disappear while a call is awaited.
 */
#include "ekyc/step_one/ekyc_step_one_notifier.h"

#include <QPointer>
#include <QRegularExpression>

#include "ekyc/apis/step_four_api.h"
#include "ekyc/apis/step_one_api.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/utils/session_token.h"
#include "platform/async/unawaited.h"
#include "platform/ui/alert_dialog_page.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kPhoneError = QStringLiteral("Định dạng số điện thoại không đúng, vui lòng thử lại.");
const QString kIdNumberError = QStringLiteral("Số CMND không đúng định dạng");

bool isValidPhone(const QString& phone) {
    // A leading 0, then 1 to 9, then eight more digits. Example: "0912345678" passes, while
    // "0012345678" fails on its second digit.
    static const QRegularExpression rule(QStringLiteral("^[0]{1,1}[1-9]{1,1}[0-9]{8,8}$"));
    return phone.size() == 10 && rule.match(phone).hasMatch();
}

bool isValidIdNumber(const QString& id) {
    // Length alone decides: 9 or 12 characters.
    return id.size() == 12 || id.size() == 9;
}

// The number on record belongs to whatever identity number was typed, before any code proves the
// customer owns it: only its last three digits show, unless the service masked it already.
QString maskedPhone(const QString& phone) {
    // A number holding any '*', 'x' or 'X' is returned unchanged.
    static const QRegularExpression alreadyMasked(QStringLiteral("[*xX]"));
    if (phone.contains(alreadyMasked)) {
        return phone;
    }
    QString masked = phone;
    int shown = 0;
    // Walks from the end and counts digits only, so separators are left as they are. Example:
    // "0912345678" becomes "*******678", and "091 234 5678" becomes "*** *** *678".
    for (qsizetype i = masked.size() - 1; i >= 0; --i) {
        if (!masked[i].isDigit()) {
            continue;
        }
        if (shown < 3) {
            ++shown;
        } else {
            masked[i] = QLatin1Char('*');
        }
    }
    return masked;
}

}  // namespace

void EKycStepOneNotifier::setPhoneNumber(const QString& value) {
    // A value longer than 10 is not stored. Only exactly 10 characters clear the error and notify;
    // shorter edits are stored silently.
    if (value.size() <= 10) {
        phoneNumber_ = value;
    }
    if (value.size() == 10) {
        phoneError_.clear();
        notifyListeners();
    }
}

void EKycStepOneNotifier::setIdNumber(const QString& value) {
    // Cleared on every keystroke without notifying, so the error stays on screen until something
    // else rebuilds the page.
    idNumberError_.clear();
    if (value.size() <= 12) {
        idNumber_ = value;
    }
    // Only a 12-character number notifies; a 9-character one is stored without a rebuild.
    if (value.size() == 12) {
        notifyListeners();
    }
}

void EKycStepOneNotifier::validatePhoneNumber() {
    if (isValidPhone(phoneNumber_)) {
        return;
    }
    phoneError_ = kPhoneError;
    notifyListeners();
}

void EKycStepOneNotifier::setIsLoading(bool value) {
    isLoading_ = value;
    notifyListeners();
}

void EKycStepOneNotifier::onSubmit(const platform::BuildContext& context) {
    // The phone is checked first, so when both numbers are wrong only the phone error shows.
    if (!isValidPhone(phoneNumber_)) {
        phoneError_ = kPhoneError;
        notifyListeners();
        return;
    }
    if (!isValidIdNumber(idNumber_)) {
        idNumberError_ = kIdNumberError;
        notifyListeners();
        return;
    }
    // Not awaited, so the press returns at once. A second start is stopped by the isLoading check
    // in callStepOne.
    platform::unawaited(callStepOne(context, false));
}

QCoro::Task<> EKycStepOneNotifier::callStepOne(platform::BuildContext context, bool changePhone) {
    // A second press while the registration runs would register twice.
    if (isLoading_) {
        co_return;
    }
    using CodeRequest = EKycOTPNotifier::CodeRequest;
    QPointer<EKycOTPNotifier> otp = context.read<EKycOTPNotifier>();
    // Charged before loading starts. A refused charge sends nothing and leaves the page as it was.
    const auto charge = otp->chargeCodeRequest(CodeRequest::Registration, context);
    if (charge == EKycOTPNotifier::CodeCharge::Refused) {
        co_return;
    }
    setIsLoading(true);
    // The holder may be destroyed during the call; self tells whether the loading flag can still
    // be reset.
    QPointer<EKycStepOneNotifier> self(this);
    bool accepted = false;
    std::optional<ServiceErrorHandler::Kind> failure;
    // accepted and failure are written during the attempt and read after it, so the settlement
    // reflects both a refused answer and a failed call.
    co_await ServiceErrorHandler::attempt(registerAndRoute(context, changePhone, &accepted),
                                          &failure);
    if (otp) {
        otp->settleCodeRequest(CodeRequest::Registration, charge, accepted, failure);
    }
    if (self) {
        setIsLoading(false);
    }
}

QCoro::Task<StepOneResponseModel> EKycStepOneNotifier::submit(bool changePhone) const {
    if (changePhone) {
        return StepOneApi::stepOneSubmitChangePhoneNumber(phoneNumber_, idNumber_);
    }
    return StepOneApi::stepOneSubmit(phoneNumber_, idNumber_);
}

QCoro::Task<> EKycStepOneNotifier::registerAndRoute(platform::BuildContext context,
                                                    bool changePhone, bool* accepted) {
    const StepOneResponseModel answer = co_await submit(changePhone);
    *accepted = answer.status == QLatin1String("SUCCESS");
    if (!*accepted) {
        ToastHelper::showError(answer.message, context.page());
        co_return;
    }
    // These codes need the code sent to the phone. The answer and its session are kept for the OTP
    // page, which opens with the answer's code.
    if (answer.code == QLatin1String("LEAD-09") || answer.code == QLatin1String("LEAD-01")) {
        keepAnswer(answer);
        if (context.mounted()) {
            context.navigator()->push(new EKycOtp(QStringLiteral("OTP_STEP_ONE"), answer.code));
        }
        co_return;
    }
    // The customer decides first; the record's phone is shown masked.
    if (answer.code == QLatin1String("LEAD-02")) {
        _showLead02Dialog(context, answer.data.phoneDB);
        co_return;
    }
    // Any other accepted code must carry a token to open step two. Without one, the answer is
    // reported and the page stays.
    if (answer.data.jwt.isEmpty()) {
        ServiceErrorHandler::reportUnusableAnswer(
            QStringLiteral("Registration answered %1 without a token").arg(answer.code));
        co_return;
    }
    co_await storeTokenAndOpenStepTwo(context, answer);
}

QCoro::Task<> EKycStepOneNotifier::storeTokenAndOpenStepTwo(platform::BuildContext context,
                                                            StepOneResponseModel answer) {
    keepAnswer(answer);
    // Stored before step two is pushed. The push is skipped if the page left during the wait.
    co_await SessionToken::store(answer.data.jwt);
    if (context.mounted()) {
        context.navigator()->push(new EKycStepTwo(QString()));
    }
}

// Notifies listeners twice, once for each setter.
void EKycStepOneNotifier::keepAnswer(const StepOneResponseModel& answer) {
    setStepOneResponseModel(answer);
    setSessionToConfirmed(answer.data.sessionToConfirmed);
}

void EKycStepOneNotifier::_showLead02Dialog(const platform::BuildContext& context,
                                            const QString& phoneDB) {
    if (!context.mounted()) {
        return;
    }
    platform::Navigator* navigator = context.navigator();
    const QString message =
        QStringLiteral("Quý khách đã có bản ghi trước đó với số điện thoại ") +
        maskedPhone(phoneDB) +
        QStringLiteral(", quý khách có chắc muốn thay đổi số điện thoại không?");
    // "Sử dụng SĐT mới" closes the dialog and reruns the registration with changePhone, which
    // charges a new code request. The other button only closes the dialog.
    navigator->push(new platform::AlertDialogPage(
        QStringLiteral("alert_dialog_lead_02"), QStringLiteral("Thông báo"), message,
        {{QStringLiteral("Sử dụng SĐT mới"),
          [this, navigator, context] {
              navigator->pop();
              platform::unawaited(callStepOne(context, true));
          }},
         {QStringLiteral("Tiếp tục sử dụng SĐT cũ"), [navigator] { navigator->pop(); }}}));
}

QCoro::Task<bool> EKycStepOneNotifier::resendOtp(platform::BuildContext context, bool signingCode) {
    using CodeRequest = EKycOTPNotifier::CodeRequest;
    QPointer<EKycOTPNotifier> otp = context.read<EKycOTPNotifier>();
    // Charged as a Resend rather than a Registration. A refused charge returns false without
    // calling the service.
    const auto charge = otp->chargeCodeRequest(CodeRequest::Resend, context);
    if (charge == EKycOTPNotifier::CodeCharge::Refused) {
        co_return false;
    }
    // Awaited apart: GCC 12 destroys a task chosen by ?: too early.
    bool sent = false;
    std::optional<ServiceErrorHandler::Kind> failure;
    if (signingCode) {
        sent = co_await resendSigningCode(&failure);
    } else {
        sent = co_await resendRegistration(context, &failure);
    }
    if (otp) {
        otp->settleCodeRequest(CodeRequest::Resend, charge, sent, failure);
    }
    co_return sent;
}

QCoro::Task<bool> EKycStepOneNotifier::resendRegistration(
    platform::BuildContext context, std::optional<ServiceErrorHandler::Kind>* failure) {
    QPointer<EKycStepOneNotifier> self(this);
    const auto answer = co_await ServiceErrorHandler::attempt(
        StepOneApi::stepOneSubmit(phoneNumber_, idNumber_), failure);
    // A failed call gives no answer and no toast here. An answer other than "SUCCESS" shows its
    // message.
    const bool sent = answer && answer->status == QLatin1String("SUCCESS");
    if (answer && !sent) {
        ToastHelper::showError(answer->message, context.page());
    }
    // The resent code belongs to the new session; confirming it with the old one fails. Only the
    // OTP page that asked for it confirms it.
    if (sent && self && context.mounted() && !answer->data.sessionToConfirmed.isEmpty()) {
        setSessionToConfirmed(answer->data.sessionToConfirmed);
    }
    co_return sent;
}

QCoro::Task<bool> EKycStepOneNotifier::resendSigningCode(
    std::optional<ServiceErrorHandler::Kind>* failure) {
    // The signing code is confirmed with the step-one session, which stays as it is.
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepFourApi::registerOTPFinalStep(), failure);
    co_return answer && answer->status == QLatin1String("SUCCESS");
}

void EKycStepOneNotifier::setStepOneResponseModel(const StepOneResponseModel& model) {
    stepOneResponseModel_ = model;
    notifyListeners();
}

const StepOneResponseModel& EKycStepOneNotifier::stepOneResponseModel() const {
    // value() throws std::bad_optional_access until setStepOneResponseModel has run once.
    return stepOneResponseModel_.value();
}

void EKycStepOneNotifier::setSessionToConfirmed(const QString& value) {
    sessionToConfirmed_ = value;
    notifyListeners();
}

}  // namespace ekyc
