#pragma once

#include "platform/ui/page.h"

namespace ekyc {

class EKycButtonAction;

// What the customer should do before the face video; "Bắt đầu" opens the video page.
class EKycStepThreeLivenessInstruction : public platform::Page {
    Q_OBJECT
public:
    EKycStepThreeLivenessInstruction();

    EKycButtonAction* startButton() const { return start_; }

protected:
    void onInserted() override;

private:
    EKycButtonAction* start_ = nullptr;
};

}  // namespace ekyc
