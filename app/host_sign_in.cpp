#include "host_sign_in.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "platform/ui/app_host.h"
#include "platform/ui/application_shell.h"
#include "platform/ui/navigator.h"

namespace {

constexpr int kPollMs = 200;
constexpr int kDeadlineMs = 30000;

// Key presses into whatever holds the focus in the field's window, one character at a time, so
// that a field which hands the focus on (the OTP boxes) is followed.
void type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    for (const QChar character : text) {
        QWidget* target = field->window()->focusWidget();
        if (!target) {
            target = field;
        }
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &release);
    }
}

}  // namespace

HostSignIn::HostSignIn(QString phone, QString idNumber, QString otp, QObject* parent)
    : QObject(parent),
      phone_(std::move(phone)),
      idNumber_(std::move(idNumber)),
      otp_(std::move(otp)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &HostSignIn::step);
    deadline_.setSingleShot(true);
    deadline_.setInterval(kDeadlineMs);
    connect(&deadline_, &QTimer::timeout, this, [this] { finish(false); });
}

void HostSignIn::start() {
    poll_.start();
    deadline_.start();
}

platform::Navigator* HostSignIn::navigator() const {
    auto* shell = qobject_cast<platform::ApplicationShell*>(platform::AppHost::root());
    return shell ? shell->navigator() : nullptr;
}

// Each tick looks at the top page and does the one thing a person would do there next.
void HostSignIn::step() {
    platform::Navigator* pages = navigator();
    if (!pages || !pages->top()) {
        return;
    }
    if (auto* stepOne = qobject_cast<ekyc::EKycStepOne*>(pages->top())) {
        if (!registered_ && stepOne->continueButton()) {
            registered_ = true;
            type(stepOne->phoneField()->field(), phone_);
            type(stepOne->idNumberField()->field(), idNumber_);
            stepOne->continueButton()->click();
        }
        return;
    }
    if (auto* otp = qobject_cast<ekyc::EKycOtp*>(pages->top())) {
        if (!typedOtp_ && otp->boxes()) {
            typedOtp_ = true;
            type(otp->boxes()->box(0), otp_);
        }
        // Pressed once: a refused code leaves the page standing until the deadline.
        if (typedOtp_ && !pressedOtp_ && otp->continueButton()->isEnabled()) {
            pressedOtp_ = true;
            otp->continueButton()->click();
        }
        return;
    }
    finish(pressedOtp_);
}

void HostSignIn::finish(bool reachedNextPage) {
    if (done_) {
        return;
    }
    done_ = true;
    poll_.stop();
    deadline_.stop();
    emit finished(reachedNextPage);
}
