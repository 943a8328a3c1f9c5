#pragma once

#include "ekyc/components/ekyc_spinner_button.h"

namespace ekyc {

// The 80 x 80 record button of the liveness page. It draws the record button state: the ready
// picture in state 1, a spinner while the video uploads (state 4), the disabled picture
// otherwise. It takes every tap; the page decides what a tap does.
class EKycStepThreeLivenessRecordButton : public EKycSpinnerButton {
    Q_OBJECT
public:
    static constexpr int kSize = 80;

    explicit EKycStepThreeLivenessRecordButton(QWidget* parent = nullptr);

    void setState(int state);
    int state() const { return state_; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSpinner(QPainter& painter);

    int state_ = 0;
};

}  // namespace ekyc
