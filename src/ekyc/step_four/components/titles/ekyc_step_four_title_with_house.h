#pragma once

#include "ekyc/step_four/components/titles/ekyc_step_four_icon_title.h"

namespace ekyc {

// A house icon, a title and an italic subtitle.
class EKycStepFourTitleWithHouse : public EKycStepFourIconTitle {
    Q_OBJECT
public:
    EKycStepFourTitleWithHouse(const QString& title, const QString& subtitle,
                               QWidget* parent = nullptr);
};

}  // namespace ekyc
