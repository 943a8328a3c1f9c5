#pragma once

#include <QList>

#include "ekyc/components/ekyc_drop_down_button_model.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button_model.h"

namespace ekyc {

// The fixed answers the 4.1 questions offer, shared by the page that shows them and the state
// holder that reads the chosen ones back.
class EKycStepFourOptions {
public:
    static QList<EKycCheckedButtonModel> genderOptions();
    static QList<EKycCheckedButtonModel> usPersonOptions();
    static QList<EKycDropDownButtonModel> usesOptions();
};

}  // namespace ekyc
