#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "platform/timers/timer.h"
#include "platform/ui/page.h"

class QLabel;
class QPushButton;

namespace ekyc {

class EKycButtonAction;
class EKycOTPEditTexts;

// The page on which the customer types the six-digit code, in step one ("OTP_STEP_ONE") or to
// sign in step four ("OTP_STEP_FOUR"). The code expires after a 180-second countdown, after
// which it can be sent again.
class EKycOtp : public platform::Page {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 180;

    EKycOtp(QString type, QString leadCode);

    const QString& type() const { return type_; }
    const QString& leadCode() const { return leadCode_; }
    int countdown() const { return countdown_; }
    bool isExpired() const { return isExpired_; }

    EKycOTPEditTexts* boxes() const { return boxes_; }
    QPushButton* resendButton() const { return resend_; }
    EKycButtonAction* continueButton() const { return continue_; }

    bool canLeave() const override;

protected:
    void onInserted() override;
    void build() override;
    void onRemoved() override;

private:
    void layOut();
    QWidget* makeButtons();
    void startCountdown();
    void onTick();
    void onResend();
    QCoro::Task<> resend();
    void onContinue();
    QString informationText() const;

    QString type_;
    QString leadCode_;
    std::unique_ptr<platform::Timer> timer_;
    int countdown_ = kCountdownSeconds;
    bool isExpired_ = false;
    bool isResending_ = false;
    // The wrong codes counted when this page last drew; one more means a code was refused here.
    int wrongCodesSeen_ = 0;

    QLabel* information_ = nullptr;
    EKycOTPEditTexts* boxes_ = nullptr;
    QLabel* countdownLine_ = nullptr;
    QPushButton* resend_ = nullptr;
    EKycButtonAction* continue_ = nullptr;
};

}  // namespace ekyc
