/*
 * A text line in the medium font and the mediumText colour that wraps, is centred vertically and
 * can be italic.
 */
#include "ekyc/components/ekyc_medium_text.h"

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycMediumText::EKycMediumText(const QString& text, int size, int fontWeight, bool italic,
                               Qt::Alignment textAlign, QWidget* parent)
    : EKycTextLine(text, EKycFonts::kMedium, size, fontWeight, EKycColors::mediumText(), parent) {
    setWordWrap(true);
    setAlignment(textAlign | Qt::AlignVCenter);
    // The font is set again after the base constructor so that italic applies, since italic is not
    // passed to EKycTextLine.
    setFont(EKycFonts::font(EKycFonts::kMedium, size, fontWeight, italic));
}

}  // namespace ekyc
