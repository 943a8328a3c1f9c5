#pragma once

#include "ekyc/step_four/components/titles/ekyc_step_four_icon_title.h"

namespace ekyc {

// A card icon and a title.
class EKycStepFourTitleWithCard : public EKycStepFourIconTitle {
    Q_OBJECT
public:
    explicit EKycStepFourTitleWithCard(const QString& title, QWidget* parent = nullptr);
};

}  // namespace ekyc
