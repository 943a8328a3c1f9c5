/*
 * A word-wrapping green bold text line in the medium font at a given size, with the caller's
 * horizontal alignment and always vertically centred.
 */
#include "ekyc/step_four/components/titles/ekyc_step_four_title_text.h"

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycStepFourTitleText::EKycStepFourTitleText(const QString& text, int size, Qt::Alignment textAlign,
                                             QWidget* parent)
    : EKycTextLine(text, EKycFonts::kMedium, size, 700, EKycColors::green(), parent) {
    setAlignment(textAlign | Qt::AlignVCenter);
    setWordWrap(true);
}

}  // namespace ekyc
