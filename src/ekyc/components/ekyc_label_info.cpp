/*
 * Stacks a grey label above a value line in a margin-free column, 8 pixels apart. The setters
 * change either text, or the value's colour, in place.
 */
#include "ekyc/components/ekyc_label_info.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycLabelInfo::EKycLabelInfo(const QString& label, const QString& value, const QColor& valueColor,
                             QWidget* parent)
    : QWidget(parent),
      label_(new EKycTextLine(label, EKycFonts::kMedium, 14, 400, EKycColors::grey(), this)),
      value_(new EKycTextLine(value, EKycFonts::kMedium, 14, 400, valueColor, this)) {
    // Addresses and branch names run longer than a phone is wide.
    label_->setWordWrap(true);
    value_->setWordWrap(true);
    // Zero margins leave the outer spacing to whatever layout holds this widget.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(label_);
    column->addWidget(value_);
}

void EKycLabelInfo::setLabel(const QString& label) {
    label_->setText(label);
}

void EKycLabelInfo::setValue(const QString& value) {
    value_->setText(value);
}

// Only the value's colour changes; the label keeps the grey it was built with.
void EKycLabelInfo::setValueColor(const QColor& colour) {
    value_->setColour(colour);
}

QString EKycLabelInfo::value() const {
    return value_->text();
}

}  // namespace ekyc
