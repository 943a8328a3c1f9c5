/*
 * Holds the OTP page's state as a change notifier: the six digits, the wrong-code and resend
 * counters, the free-code flags and the loading flag. Requests for codes are charged before
 * sending with chargeCodeRequest and settled afterwards with settleCodeRequest. The confirmations
 * pass through startConfirmation, call the step-one or step-four service, clear the code and count
 * refusals. They then move to the resume, success or dialog page; past three wrong codes or
 * resends the OTP page is closed with the limit toast.
 */
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"

#include <QPointer>
#include <memory>

#include "ekyc/apis/step_four_api.h"
#include "ekyc/apis/step_one_api.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/success/ekyc_success.h"
#include "ekyc/utils/ekyc_step_router.h"
#include "ekyc/utils/session_token.h"
#include "platform/ui/alert_dialog_page.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kLimitMessage =
    QStringLiteral("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại.");
const QString kLengthMessage = QStringLiteral("Mã OTP phải có độ dài 6 ký tự.");
const QStringList kLead04Texts{
    QStringLiteral("Quý khách đã sở hữu tài khoản Kestal Tiv, vui lòng đăng nhập Kestal Tiv để "
                   "thực hiện mở tài khoản mới."),
    QStringLiteral("Trường hợp quên thông tin, Quý khách vui lòng liên hệ hotline 1800626262 "
                   "hoặc ra chi nhánh gần nhất để được hỗ trợ.")};

// The page where an application resumes, by the step the service says it stopped at; none when
// the step is unknown.
platform::Page* resumePage(const QString& lastStep, const QString& type) {
    // The type is compared upper-cased and trimmed, so " special " also matches.
    if (type.toUpper().trimmed() == QLatin1String("SPECIAL")) {
        // Step two goes on by this step once a number is chosen: a step it cannot route would
        // reserve the number into a dead end.
        if (!lastStep.isEmpty() && !EKycStepRouter::knows(lastStep)) {
            return nullptr;
        }
        return new EKycStepTwo(lastStep);
    }
    // Outside that type, an empty step starts at step two, and any other step is routed by
    // pageFor; callers treat a null result as no page.
    if (lastStep.isEmpty()) {
        return new EKycStepTwo(QString());
    }
    return EKycStepRouter::pageFor(lastStep);
}

}  // namespace

void EKycOTPNotifier::setIsLoading(bool value) {
    isLoading_ = value;
    notifyListeners();
}

QString EKycOTPNotifier::otp() const {
    QString code;
    // Empty boxes add nothing, so the digits 1, 2, empty, 4, 5, 6 give the five-character "12456".
    for (const QString& digit : digits_) {
        code += digit;
    }
    return code;
}

bool EKycOTPNotifier::isOtpComplete() const {
    // Six characters appear only when no box is empty.
    return otp().size() == kLength;
}

void EKycOTPNotifier::setOtp(int box, const QString& digit) {
    // at() throws for a box outside 0 to 5; only the first character of digit is kept.
    digits_.at(box) = digit.left(1);
    notifyListeners();
}

void EKycOTPNotifier::subStractOtp(int box) {
    digits_.at(box).clear();
    notifyListeners();
}

void EKycOTPNotifier::clearOtp() {
    digits_.fill(QString());
    notifyListeners();
}

bool EKycOTPNotifier::increaseResendOtpCount() {
    ++resendOtpCount_;
    notifyListeners();
    // The counter goes 1, 2, 3 with true each time; the fourth call reaches 4 and returns false,
    // and the counter still rises.
    return resendOtpCount_ <= kAllowedAttempts;
}

// Resend has no free code, so its null result sends chargeCodeRequest straight to counting.
bool* EKycOTPNotifier::freeCodeOf(CodeRequest request) {
    switch (request) {
        case CodeRequest::Registration:
            return &registrationFree_;
        case CodeRequest::SigningCode:
            return &signingCodeFree_;
        case CodeRequest::Resend:
            break;
    }
    return nullptr;
}

EKycOTPNotifier::CodeCharge EKycOTPNotifier::chargeCodeRequest(
    CodeRequest request, const platform::BuildContext& context) {
    bool* free = freeCodeOf(request);
    // The first registration and the first signing request each use their flag once; later ones
    // fall through to the counter.
    if (free && *free) {
        *free = false;
        return CodeCharge::Free;
    }
    if (increaseResendOtpCount()) {
        return CodeCharge::Counted;
    }
    // Only a resend leaves the page; the other requests show the toast on the context's page and
    // stay.
    if (request == CodeRequest::Resend) {
        leaveOverLimit(context);
    } else {
        ToastHelper::showError(kLimitMessage, context.page());
    }
    return CodeCharge::Refused;
}

void EKycOTPNotifier::settleCodeRequest(CodeRequest request, CodeCharge charge, bool accepted,
                                        std::optional<ServiceErrorHandler::Kind> failure) {
    if (accepted || failure == ServiceErrorHandler::Kind::TimedOut) {
        return;
    }
    // A Free charge restores its flag; freeCodeOf is never null here, because only Registration
    // and SigningCode charges can be Free. A Refused charge gives back nothing.
    if (charge == CodeCharge::Free) {
        *freeCodeOf(request) = true;
    } else if (charge == CodeCharge::Counted) {
        // A Counted charge gives back one resend, for example 3 back to 2, so a request that sent
        // nothing does not use up the limit.
        --resendOtpCount_;
        notifyListeners();
    }
}

void EKycOTPNotifier::increaseWrongOtpCount(const platform::BuildContext& context) {
    ++wrongOtpCount_;
    // The fourth wrong code (4 > 3) closes the page, and any later one does too.
    if (wrongOtpCount_ > kAllowedAttempts) {
        leaveOverLimit(context);
    }
    notifyListeners();
}

void EKycOTPNotifier::leaveOverLimit(const platform::BuildContext& context) {
    // The pop needs a mounted context; the toast is shown either way.
    if (context.mounted()) {
        context.navigator()->pop();
    }
    // Raised once the OTP page has gone, so that the page beneath shows it and nothing else.
    ToastHelper::showError(kLimitMessage);
}

bool EKycOTPNotifier::startConfirmation() {
    // A second press while a confirmation runs would spend a second attempt on the same code.
    if (isLoading_) {
        return false;
    }
    // This is checked before loading is set, so an incomplete code only shows the length toast and
    // starts no request.
    if (otp().size() != kLength) {
        ToastHelper::showError(kLengthMessage);
        return false;
    }
    setIsLoading(true);
    return true;
}

QCoro::Task<> EKycOTPNotifier::stepOneConfirmOTP(platform::BuildContext context) {
    if (!startConfirmation()) {
        co_return;
    }
    // The notifier may be destroyed during the awaited call; loading is reset only if it still
    // exists.
    QPointer<EKycOTPNotifier> self(this);
    co_await ServiceErrorHandler::attempt(confirmStepOne(context));
    if (self) {
        setIsLoading(false);
    }
}

QCoro::Task<> EKycOTPNotifier::confirmStepOne(platform::BuildContext context) {
    const auto* stepOne = context.read<EKycStepOneNotifier>();
    const auto answer = co_await StepOneApi::stepOneConfirmOtp(
        stepOne->phoneNumber(), stepOne->idNumber(), stepOne->sessionToConfirmed(), otp());
    // Any answer that arrives clears the code, right or wrong, so the same digits are never sent
    // twice.
    clearOtp();
    if (answer.status != QLatin1String("SUCCESS")) {
        // A status other than SUCCESS counts as a wrong code; the OTP page's build() sees the
        // higher count and refocuses the first box.
        increaseWrongOtpCount(context);
        co_return;
    }
    if (answer.code == QLatin1String("LEAD-04")) {
        showDialog(context, QStringLiteral("alert_dialog_lead_04"), kLead04Texts);
        co_return;
    }
    if (answer.code == QLatin1String("LEAD-05")) {
        showDialog(context, QStringLiteral("alert_dialog_lead_05"), QStringList{answer.message});
        co_return;
    }
    if (answer.data.jwt.isEmpty()) {
        ServiceErrorHandler::reportUnusableAnswer(
            QStringLiteral("OTP confirmation answered %1 without a token").arg(answer.code));
        co_return;
    }
    // A step the module does not know leads nowhere: no token is kept for it.
    std::unique_ptr<platform::Page> next(resumePage(answer.data.lastStep, answer.data.type));
    if (!next) {
        ServiceErrorHandler::reportUnusableAnswer(
            QStringLiteral("OTP confirmation resumes at the unknown step %1")
                .arg(answer.data.lastStep));
        co_return;
    }
    // The token is kept only with the page that shows where the application goes on.
    if (!context.mounted()) {
        // Returning here lets the unique_ptr delete the unused next page.
        co_return;
    }
    // The page is checked again after the store, since it may have left while the store ran; if
    // so, next is deleted on return.
    co_await SessionToken::store(answer.data.jwt);
    if (context.mounted()) {
        // release hands ownership of the page to the navigator.
        context.navigator()->pushReplacement(next.release());
    }
}

QCoro::Task<> EKycOTPNotifier::stepFourConfirmOTP(platform::BuildContext context) {
    if (!startConfirmation()) {
        co_return;
    }
    const QString session = context.read<EKycStepOneNotifier>()->sessionToConfirmed();
    QPointer<EKycOTPNotifier> self(this);
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepFourApi::stepFourConfirmOtp(session, otp()));
    if (!self) {
        co_return;
    }
    // When there is no answer, neither a wrong code is counted nor are the digits cleared; only
    // loading is reset.
    if (answer && answer->status == QLatin1String("SUCCESS")) {
        if (context.mounted()) {
            context.navigator()->push(new EKycSuccess(*answer));
        }
    } else if (answer) {
        // The same code must not be sent again by a second tap: the customer types a new one.
        clearOtp();
        increaseWrongOtpCount(context);
    }
    setIsLoading(false);
}

void EKycOTPNotifier::navigateLastStep(const platform::BuildContext& context,
                                       const QString& lastStep, const QString& type) {
    if (!context.mounted()) {
        return;
    }
    // An unknown step gives no page, and the OTP page stays where it is.
    if (platform::Page* next = resumePage(lastStep, type)) {
        context.navigator()->pushReplacement(next);
    }
}

void EKycOTPNotifier::showDialog(const platform::BuildContext& context, const QString& key,
                                 const QStringList& texts) {
    if (!context.mounted()) {
        return;
    }
    platform::Navigator* navigator = context.navigator();
    // The dialog's only button pops the dialog through the navigator it was pushed on.
    navigator->push(new platform::AlertDialogPage(
        key, QStringLiteral("Thông báo"), texts,
        {{QStringLiteral("Đồng ý"), [navigator] { navigator->pop(); }}}));
}

}  // namespace ekyc
