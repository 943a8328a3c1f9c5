#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <array>
#include <optional>

#include "ekyc/helpers/service_error_handler.h"
#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

// The OTP page's state: the code in its six boxes, the run-wide counters of wrong codes and
// resends (three allowed, the fourth refused), and the two confirmations.
//
// Each code costs the bank a message, and step one takes any phone number: apart from the first
// registration and the first signing code of the run, which the road needs, every request for a
// code counts as a resend. A run sends at most those two codes and three more.
class EKycOTPNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kAllowedAttempts = 3;

    // A request that makes the bank send a code.
    enum class CodeRequest { Registration, SigningCode, Resend };
    // What a request for a code used up; refused past the limit, when it must not be sent.
    enum class CodeCharge { Refused, Free, Counted };

    using ChangeNotifier::ChangeNotifier;

    int wrongOtpCount() const { return wrongOtpCount_; }
    int resendOtpCount() const { return resendOtpCount_; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool value);

    // The digits of the boxes in box order; a box left empty leaves a gap out of the code.
    QString otp() const;
    QString otp1() const { return digits_[0]; }
    QString digitAt(int box) const { return digits_[box]; }
    bool isOtpComplete() const;

    // The box at index (0 to 5) now holds digit; typing over a box replaces its digit.
    void setOtp(int box, const QString& digit);
    // The box at index was emptied.
    void subStractOtp(int box);
    void clearOtp();

    // Counts a resend; false once the allowed resends are used up.
    bool increaseResendOtpCount();
    // Charges a request for a code before it is sent: the run's free code of its kind, or else a
    // resend. Past the limit it is refused with the limit toast: a resend closes its OTP page, the
    // other requests keep the context's page.
    CodeCharge chargeCodeRequest(CodeRequest request, const platform::BuildContext& context);
    // Once the charged request has ended: one that sent no code gives back what it used. A code
    // may have gone out when the service accepted the request, or gave no answer in time.
    void settleCodeRequest(CodeRequest request, CodeCharge charge, bool accepted,
                           std::optional<ServiceErrorHandler::Kind> failure);
    // Counts a wrong code; past the limit it closes the OTP page with the limit toast.
    void increaseWrongOtpCount(const platform::BuildContext& context);
    // Closes the context's OTP page; the page beneath shows the limit toast.
    void leaveOverLimit(const platform::BuildContext& context);

    QCoro::Task<> stepOneConfirmOTP(platform::BuildContext context);
    QCoro::Task<> stepFourConfirmOTP(platform::BuildContext context);

    // Replaces the OTP page by the page where the application stands.
    void navigateLastStep(const platform::BuildContext& context, const QString& lastStep,
                          const QString& type);

private:
    bool* freeCodeOf(CodeRequest request);
    bool startConfirmation();
    QCoro::Task<> confirmStepOne(platform::BuildContext context);
    void showDialog(const platform::BuildContext& context, const QString& key,
                    const QStringList& texts);

    int wrongOtpCount_ = 0;
    int resendOtpCount_ = 0;
    bool registrationFree_ = true;
    bool signingCodeFree_ = true;
    bool isLoading_ = false;
    std::array<QString, kLength> digits_;
};

}  // namespace ekyc
