/*
 * Builds plain-text labels in a module font and colour, plus a preset red line for field errors
 * that wraps. The colour lives in the palette's WindowText role, so setColour and colour write and
 * read the same slot.
 */
#include "ekyc/components/ekyc_text_line.h"

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycTextLine::EKycTextLine(const QString& text, const QString& family, int size, int weight,
                           const QColor& colour, QWidget* parent)
    : QLabel(text, parent) {
    // Texts may come from the service: never read them as markup.
    setTextFormat(Qt::PlainText);
    setFont(EKycFonts::font(family, size, weight));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Setting the colour through the palette rather than a style sheet means colour() reads back
    // exactly what was set here.
    setColour(colour);
}

EKycTextLine* EKycTextLine::errorLine(QWidget* parent) {
    auto* line =
        new EKycTextLine(QString(), EKycFonts::kMedium, 12, 400, EKycColors::red(), parent);
    line->setWordWrap(true);
    return line;
}

void EKycTextLine::setColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

QColor EKycTextLine::colour() const {
    return palette().color(QPalette::WindowText);
}

}  // namespace ekyc
