#pragma once

#include "ekyc/components/ekyc_spinner_button.h"

namespace ekyc {

// The round 80 x 80 capture button of the card pages; while an upload runs it shows a spinner
// in its place and still takes taps.
class EKycStepThreeCaptureButton : public EKycSpinnerButton {
    Q_OBJECT
public:
    explicit EKycStepThreeCaptureButton(QWidget* parent = nullptr);

    using EKycSpinnerButton::isLoading;
    using EKycSpinnerButton::setLoading;

    QSize sizeHint() const override { return {80, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ekyc
