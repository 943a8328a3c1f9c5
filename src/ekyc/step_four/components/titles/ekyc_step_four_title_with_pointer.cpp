/*
 * A step-four icon title with the 14 by 10 pointer picture and no subtitle.
 */
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_pointer.h"

namespace ekyc {

EKycStepFourTitleWithPointer::EKycStepFourTitleWithPointer(const QString& title, QWidget* parent)
    : EKycStepFourIconTitle(QStringLiteral("assets/images/ic_point.png"), QSize(14, 10), title,
                            QString(), parent) {}

}  // namespace ekyc
