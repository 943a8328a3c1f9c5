#pragma once

#include <QPointer>
#include <QString>

#include "ekyc/helpers/throttler.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"

namespace ekyc {

// What one liveness page makes of the face analysis: before a recording the occlusion verdicts
// set the record button and the hint; during a recording the detections lead the customer
// through the head turns (centre, left, right, hold still). Hint and button updates are
// throttled so the bubble does not flicker at the kit's frame rate.
class EKycStepThreeLivenessGuide {
public:
    static constexpr int kCentre = -1;
    static constexpr int kTurnLeft = 1;
    static constexpr int kTurnRight = 2;
    static constexpr int kHoldStill = 3;

    explicit EKycStepThreeLivenessGuide(EKycStepThreeLivenessNotifier* holder);

    int headTurnStep() const { return headTurnStep_; }
    // A recording starts with the face in the centre.
    void startHeadTurn() { headTurnStep_ = kCentre; }

    void onFaceLivenessCallback(bool accepted, const QString& name, const QString& message);
    void onFaceDetectionCallback(bool accepted, double percent);

    void dispose();

    // The hint and the button state an occlusion verdict asks for.
    static QString occlusionHint(const QString& name);
    static int occlusionButtonState(const QString& name);
    static QString headTurnHint(int step);

private:
    QPointer<EKycStepThreeLivenessNotifier> holder_;
    Throttler livenessMessageThrottler_{1000};
    Throttler buttonStateThrottler_{300};
    Throttler detectionMessageThrottler_{1000};
    int headTurnStep_ = 0;
};

}  // namespace ekyc
