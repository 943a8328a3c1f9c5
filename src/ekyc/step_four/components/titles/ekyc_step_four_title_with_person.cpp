/*
 * A step-four icon title with the 16-point person picture and no subtitle.
 */
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_person.h"

namespace ekyc {

EKycStepFourTitleWithPerson::EKycStepFourTitleWithPerson(const QString& title, QWidget* parent)
    : EKycStepFourIconTitle(QStringLiteral("assets/images/ic_person.png"), QSize(16, 16), title,
                            QString(), parent) {}

}  // namespace ekyc
