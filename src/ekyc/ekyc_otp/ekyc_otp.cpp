/*
 * Runs the OTP entry page. On insertion it empties the stored digits, builds the widgets once,
 * starts a one-second countdown and focuses the first box. Later redraws go through build(), which
 * rereads the OTP and step-one notifiers and writes their state into the widgets made by layOut().
 * When the countdown runs out, the code is marked expired and resending opens up; a resend asks
 * the step-one notifier for a new code and restarts the countdown only if one went out. Continue
 * hands the typed code to the confirmation for this page's step.
 */
#include "ekyc/ekyc_otp/ekyc_otp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"
#include "platform/ui/build_context.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

// onContinue confirms through step one or step four by these types; a page of any other type
// confirms nothing.
const QString kStepOne = QStringLiteral("OTP_STEP_ONE");
const QString kStepFour = QStringLiteral("OTP_STEP_FOUR");

// Every text on the page wraps and uses the module's medium family at size 14 in the same colour;
// only the weight and alignment differ.
QLabel* label(int weight, Qt::Alignment alignment) {
    auto* l = new QLabel();
    l->setWordWrap(true);
    l->setAlignment(alignment);
    l->setFont(EKycFonts::font(EKycFonts::kMedium, 14, weight));
    l->setStyleSheet(QStringLiteral("color: #2B343D;"));
    return l;
}

}  // namespace

EKycOtp::EKycOtp(QString type, QString leadCode)
    : type_(std::move(type)), leadCode_(std::move(leadCode)) {
    setObjectName(QStringLiteral("EKycOtp"));
    setClearsFocusOnTap(true);
}

void EKycOtp::onInserted() {
    auto* otp = read<EKycOTPNotifier>();
    // Digits left from an earlier OTP page belong to an older code.
    otp->clearOtp();
    // Records the wrong-code count at entry, so build() refocuses only on refusals that happen
    // while this page is shown.
    wrongCodesSeen_ = otp->wrongOtpCount();
    // This must come before the countdown starts, because each tick asks for build(), which writes
    // into the widgets created here.
    layOut();
    startCountdown();
    // Once the boxes just laid out are shown.
    QMetaObject::invokeMethod(boxes_, &EKycOTPEditTexts::focusFirst, Qt::QueuedConnection);
}

void EKycOtp::onRemoved() {
    // Releases the countdown's timer when the page leaves; the next insertion makes a new one.
    timer_.reset();
}

void EKycOtp::layOut() {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    column->addSpacing(100);

    auto* title = label(700, Qt::AlignCenter);
    title->setText(QStringLiteral("Vui lòng xác nhận mã OTP"));
    column->addWidget(title);
    column->addSpacing(4);

    // The leading code decides how the information line is aligned, and in informationText() which
    // message it carries.
    const bool registered = leadCode_ == QLatin1String("LEAD-01");
    information_ = label(500, registered ? Qt::AlignCenter : Qt::AlignLeft);
    // The text is rich because informationText() wraps the phone number in bold tags; the number
    // itself is escaped there.
    information_->setTextFormat(Qt::RichText);
    information_->setContentsMargins(12, 0, 12, 0);
    column->addWidget(information_);
    column->addSpacing(16);

    // The boxes read and write digits straight through the OTP notifier, so they hold the same
    // code that a confirmation sends.
    boxes_ = new EKycOTPEditTexts(read<EKycOTPNotifier>());
    column->addWidget(boxes_);
    column->addSpacing(16);

    countdownLine_ = label(500, Qt::AlignCenter);
    // The text is rich because build() colours the seconds with a span.
    countdownLine_->setTextFormat(Qt::RichText);
    column->addWidget(countdownLine_);
    column->addSpacing(8);

    resend_ = new QPushButton(QStringLiteral("Gửi lại mã OTP"));
    resend_->setFlat(true);
    resend_->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 500));
    connect(resend_, &QPushButton::clicked, this, &EKycOtp::onResend);
    column->addWidget(resend_);
    column->addSpacing(8);
    column->addWidget(makeButtons());
    column->addStretch();
    // Under an on-screen keyboard the boxes and buttons must still come up under a finger.
    EKycPageLayout::scrollBody(this, content);
}

QWidget* EKycOtp::makeButtons() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(16);
    // Back acts only while the page is mounted.
    auto* back = new EKycButtonActionNoBg(QStringLiteral("Quay lại"), [this] {
        if (isMounted()) {
            navigator()->back();
        }
    });
    // continue_ is kept so build() can enable it once all six digits are in and show it loading
    // while a confirmation runs.
    continue_ =
        new EKycButtonAction(QStringLiteral("Tiếp tục"), false, false, [this] { onContinue(); });
    layout->addWidget(back, 1);
    layout->addWidget(continue_, 1);
    return row;
}

// Only writes the current state into the widgets made by layOut() and never creates them, so it
// can run on each tick and each notifier change.
void EKycOtp::build() {
    auto* otp = watch<EKycOTPNotifier>();
    watch<EKycStepOneNotifier>();
    information_->setText(informationText());
    boxes_->refresh();
    countdownLine_->setText(
        QStringLiteral("Mã OTP sẽ hết hạn sau<span style=\"color:#E10700\"> %1 </span>giây")
            .arg(countdown_));
    // The resend text gets its highlight colour only once the countdown has expired, matching
    // onResend, which ignores taps before that.
    resend_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; }")
            .arg(isExpired_ ? QStringLiteral("#00B74F") : QStringLiteral("#6D767E")));
    continue_->setEnabled(otp->isOtpComplete());
    continue_->setLoading(otp->isLoading());
    // A refused code has been emptied from the boxes; the customer types the next one from the
    // start.
    if (otp->wrongOtpCount() != wrongCodesSeen_) {
        // For example, with 1 refusal seen and 2 now, the refusal happened on this page, so the
        // first box takes the focus once.
        wrongCodesSeen_ = otp->wrongOtpCount();
        boxes_->focusFirst();
    }
}

QString EKycOtp::informationText() const {
    // The phone number comes from the service: shown as text, never as markup.
    const QString phone =
        read<EKycStepOneNotifier>()->stepOneResponseModel().data.phoneT24.toHtmlEscaped();
    // With LEAD-01 the short centred sentence is shown; any other code gives the longer
    // left-aligned text with the number in bold twice.
    if (leadCode_ == QLatin1String("LEAD-01")) {
        return QStringLiteral("Mã OTP đã được gửi về số điện thoại ") + phone +
               QStringLiteral(" Vui lòng nhập để tiếp tục");
    }
    const QString bold = QStringLiteral("<b>") + phone + QStringLiteral("</b>");
    return QStringLiteral("Quý khách đã có thông tin đăng ký ở Kestal với số điện thoại &nbsp;") +
           bold +
           QStringLiteral(
               " vui lòng nhập mã xác thực OTP được gửi về số điện thoại này. Số điện "
               "thoại ") +
           bold +
           QStringLiteral(
               " sẽ được sử dụng để đăng ký các dịch vụ mà quý khách thực hiện trong "
               "giao dịch này. Nếu QK muốn sử dụng số điện thoại khác, vui lòng tới chi "
               "nhánh gần nhất để được hỗ trợ.");
}

void EKycOtp::startCountdown() {
    // Each start resets the countdown to 180 and clears the expired flag; assigning timer_ drops
    // any earlier timer.
    countdown_ = kCountdownSeconds;
    isExpired_ = false;
    timer_ = platform::Timer::periodic(1000, [this](platform::Timer&) { onTick(); });
}

void EKycOtp::onTick() {
    // Counting down from 180, the seconds shown go 180, 179 … 0. The tick after 0 expires the code
    // and cancels the timer, so expiry comes 181 ticks after the start.
    if (countdown_ == 0) {
        isExpired_ = true;
        timer_->cancel();
    } else {
        --countdown_;
    }
    markNeedsBuild();
}

bool EKycOtp::canLeave() const {
    // A confirmed code opens the next page, or the success page of a signed application.
    return !isMounted() || !read<EKycOTPNotifier>()->isLoading();
}

void EKycOtp::onResend() {
    // A resend past the limit closes the page, which would drop the confirmation's answer.
    if (!isExpired_ || isResending_ || !canLeave()) {
        return;
    }
    // The coroutine is not awaited, so isResending_ is what keeps a second tap from starting
    // another resend while this one runs.
    platform::unawaited(resend());
}

QCoro::Task<> EKycOtp::resend() {
    isResending_ = true;
    // The page may be gone when the request returns; the QPointer shows whether this is still
    // alive before any member is touched.
    QPointer<EKycOtp> self(this);
    const bool sent =
        co_await read<EKycStepOneNotifier>()->resendOtp(context(), type_ == kStepFour);
    if (!self) {
        co_return;
    }
    isResending_ = false;
    // The countdown belongs to a code that went out.
    if (sent && isMounted()) {
        startCountdown();
        markNeedsBuild();
    }
}

void EKycOtp::onContinue() {
    auto* otp = read<EKycOTPNotifier>();
    if (type_ == kStepOne) {
        platform::unawaited(otp->stepOneConfirmOTP(context()));
    } else if (type_ == kStepFour) {
        platform::unawaited(otp->stepFourConfirmOTP(context()));
    }
}

}  // namespace ekyc
