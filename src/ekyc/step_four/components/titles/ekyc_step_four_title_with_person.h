#pragma once

#include "ekyc/step_four/components/titles/ekyc_step_four_icon_title.h"

namespace ekyc {

// A person icon and a title.
class EKycStepFourTitleWithPerson : public EKycStepFourIconTitle {
    Q_OBJECT
public:
    explicit EKycStepFourTitleWithPerson(const QString& title, QWidget* parent = nullptr);
};

}  // namespace ekyc
