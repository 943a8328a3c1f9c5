/*
 * A step-four icon title with the 16-point card picture and no subtitle.
 */
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_card.h"

namespace ekyc {

EKycStepFourTitleWithCard::EKycStepFourTitleWithCard(const QString& title, QWidget* parent)
    : EKycStepFourIconTitle(QStringLiteral("assets/images/ic_credit_card.png"), QSize(16, 16),
                            title, QString(), parent) {}

}  // namespace ekyc
