#pragma once

#include <QList>

#include "ekyc/components/ekyc_drop_down_button_model.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button_model.h"

namespace ekyc {

// The fixed answers the step-four questions offer, shared by the pages that show them and the
// state holder that reads the chosen ones back.
class EKycStepFourOptions {
public:
    static QList<EKycCheckedButtonModel> genderOptions();
    static QList<EKycCheckedButtonModel> usPersonOptions();
    static QList<EKycDropDownButtonModel> usesOptions();
    static QList<EKycCheckedButtonModel> yesNoOptions();
    static QList<EKycCheckedButtonModel> deliveryOptions();
    static QList<EKycDropDownButtonModel> secretQuestionOptions();
};

}  // namespace ekyc
