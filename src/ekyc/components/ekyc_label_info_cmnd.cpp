/*
 * Shows the fixed grey caption "Nơi cấp" over a dark, wrapping value. The widget pins its own
 * width to the screen width less kScreenMargin and follows screen size changes through
 * EKycScreenSize::follow.
 */
#include "ekyc/components/ekyc_label_info_cmnd.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "ekyc/utils/ekyc_screen_size.h"

namespace ekyc {

namespace {

// Pixels taken off the screen width; for example, a 390-wide screen gives a 294-wide widget.
constexpr int kScreenMargin = 96;

// Turns on word wrap and returns the same line, so wrapping can be set inside the member
// initializer list.
EKycTextLine* wrapping(EKycTextLine* line) {
    line->setWordWrap(true);
    return line;
}

}  // namespace

EKycLabelInfoCMND::EKycLabelInfoCMND(const QString& value, QWidget* parent)
    : QWidget(parent),
      value_(wrapping(
          new EKycTextLine(value, EKycFonts::kMedium, 14, 400, EKycColors::dark(), this))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new EKycTextLine(QStringLiteral("Nơi cấp"), EKycFonts::kMedium, 14, 400,
                                       EKycColors::grey(), this));
    column->addWidget(value_);
    EKycScreenSize::follow(
        this, [this](QSize screen) { setFixedWidth(qMax(0, screen.width() - kScreenMargin)); });
}

void EKycLabelInfoCMND::setValue(const QString& value) {
    value_->setText(value);
}

}  // namespace ekyc
