/*
 * A step-four icon title with the 16-point house picture; a non-empty subtitle runs on in italics
 * after the title.
 */
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_house.h"

namespace ekyc {

EKycStepFourTitleWithHouse::EKycStepFourTitleWithHouse(const QString& title,
                                                       const QString& subtitle, QWidget* parent)
    : EKycStepFourIconTitle(QStringLiteral("assets/images/ic_home.png"), QSize(16, 16), title,
                            subtitle, parent) {}

}  // namespace ekyc
