/*
 * Turns the face kit's callbacks into what the liveness page shows. Before recording, the kit's
 * occlusion name picks a hint and decides whether the record button is ready. During recording,
 * each detection's percent moves a head-turn step that picks the next hint. All updates reach the
 * shared notifier through throttlers, and the notifier's button state decides which callback acts.
 */
#include "ekyc/step_three/ekyc_step_three_liveness_guide.h"

#include <QHash>

namespace ekyc {

namespace {

using Notifier = EKycStepThreeLivenessNotifier;

// A percent beyond ±25 counts as a turned head.
constexpr double kTurnThreshold = 25;

const QString kCovered = QStringLiteral("Khuôn mặt đang bị che");

}  // namespace

EKycStepThreeLivenessGuide::EKycStepThreeLivenessGuide(EKycStepThreeLivenessNotifier* holder)
    : holder_(holder) {}

// HAND and COVER share one text. An unknown name gives an empty string, which clears the message.
QString EKycStepThreeLivenessGuide::occlusionHint(const QString& name) {
    static const QHash<QString, QString> hints{
        {QStringLiteral("MASK"), QStringLiteral("Vui lòng bỏ khẩu trang")},
        {QStringLiteral("COVER"), kCovered},
        {QStringLiteral("HAND"), kCovered},
        {QStringLiteral("SUNGLASSES"), QStringLiteral("Vui lòng bỏ kính")},
        {QStringLiteral("TWO_FACE"), QStringLiteral("Xuất hiện nhiều khuôn mặt trong hình")},
        {QStringLiteral("SMALL_FACE"), QStringLiteral("Vui lòng tiến sát mặt vào khung hình")},
        {QStringLiteral("VALID"), QStringLiteral("Vui lòng ấn nút quay")},
        {QStringLiteral("NO_FACE"), QStringLiteral("Vui lòng đưa khuôn mặt vào khung hình")},
    };
    return hints.value(name);
}

// Only VALID readies the button; every other name leaves it not ready.
int EKycStepThreeLivenessGuide::occlusionButtonState(const QString& name) {
    return name == QLatin1String("VALID") ? Notifier::kReady : Notifier::kNotReady;
}

// A negative step gives the centring hint; an unknown step gives an empty string.
QString EKycStepThreeLivenessGuide::headTurnHint(int step) {
    if (step < 0) {
        return QStringLiteral("Vui lòng để chính giữa khuôn mặt");
    }
    switch (step) {
        case kTurnLeft:
            return QStringLiteral("Vui lòng quay mặt sang trái");
        case kTurnRight:
            return QStringLiteral("Vui lòng quay mặt sang phải");
        case kHoldStill:
            return QStringLiteral("Vui lòng giữ nguyên khuôn mặt");
        default:
            return QString();
    }
}

// Only the name is used; the accepted flag and the message are ignored.
void EKycStepThreeLivenessGuide::onFaceLivenessCallback(bool, const QString& name, const QString&) {
    if (!holder_) {
        return;
    }
    const int state = holder_->saptureButtonState();
    // Recording, accepted and uploading keep their button whatever the kit sees.
    if (state != Notifier::kNotReady && state != Notifier::kReady) {
        return;
    }
    const QString hint = occlusionHint(name);
    const int next = occlusionButtonState(name);
    buttonStateThrottler_.run([this, next] { holder_->setSaptureButtonState(next); });
    livenessMessageThrottler_.run([this, hint] { holder_->setLivenessMessage(hint); });
}

// Example: at step kTurnLeft, an accepted percent of −30 moves the step to kTurnRight while this
// call still shows the turn-left hint. Once the step reaches kHoldStill or beyond, it stays there.
void EKycStepThreeLivenessGuide::onFaceDetectionCallback(bool accepted, double percent) {
    if (!holder_ || holder_->saptureButtonState() != Notifier::kRecording) {
        return;
    }
    // The hint of the step before this detection moves it on.
    const QString hint = headTurnHint(headTurnStep_);
    if (accepted && headTurnStep_ < kHoldStill) {
        if (percent < -kTurnThreshold) {
            headTurnStep_ = kTurnRight;
        } else if (percent > kTurnThreshold) {
            headTurnStep_ = kHoldStill;
        } else {
            headTurnStep_ = kTurnLeft;
        }
    }
    detectionMessageThrottler_.run([this, hint] { holder_->setLivenessMessage(hint); });
}

// Disposes all three throttlers; the page calls this from onRemoved.
void EKycStepThreeLivenessGuide::dispose() {
    livenessMessageThrottler_.dispose();
    buttonStateThrottler_.dispose();
    detectionMessageThrottler_.dispose();
}

}  // namespace ekyc
