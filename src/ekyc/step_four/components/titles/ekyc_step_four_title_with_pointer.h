#pragma once

#include "ekyc/step_four/components/titles/ekyc_step_four_icon_title.h"

namespace ekyc {

// A pointer icon and a title.
class EKycStepFourTitleWithPointer : public EKycStepFourIconTitle {
    Q_OBJECT
public:
    explicit EKycStepFourTitleWithPointer(const QString& title, QWidget* parent = nullptr);
};

}  // namespace ekyc
