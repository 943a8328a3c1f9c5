#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <array>

#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

// The OTP page's state: the code in its six boxes, the run-wide counters of wrong codes and
// resends (three allowed, the fourth refused), and the two confirmations.
class EKycOTPNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kAllowedAttempts = 3;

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
    // Takes back the resend just counted: no new code went out.
    void giveBackResendOtpCount();
    // Counts a request for a code that got no answer in time, which may have sent one: it uses up
    // a resend like any other, without a toast of its own.
    void countUnansweredCodeRequest();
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
    bool startConfirmation();
    QCoro::Task<> confirmStepOne(platform::BuildContext context);
    void showDialog(const platform::BuildContext& context, const QString& key,
                    const QStringList& texts);

    int wrongOtpCount_ = 0;
    int resendOtpCount_ = 0;
    bool isLoading_ = false;
    std::array<QString, kLength> digits_;
};

}  // namespace ekyc
