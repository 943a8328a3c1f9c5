/*
 * Sets up what every length button shares: its title, font, pointer cursor, fixed size, and a tap
 * that hands the button's own model to the callback.
 */
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button.h"

#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {
constexpr int kPadding = 12;
}

EKycStepTwoSelectButton::EKycStepTwoSelectButton(
    EKycStepTwoSelectButtonModel model,
    std::function<void(const EKycStepTwoSelectButtonModel&)> onTap, QWidget* parent)
    : QAbstractButton(parent), model_(std::move(model)) {
    setText(model_.title);
    setFont(EKycFonts::font(EKycFonts::kMedium, 12, 500));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty callback makes a tap do nothing.
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap) {
            onTap(model_);
        }
    });
}

QSize EKycStepTwoSelectButton::sizeHint() const {
    // Text plus 12 pixels on each side: a title 40 wide in a font 16 high gives 64 by 40.
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kPadding,
                 fontMetrics().height() + 2 * kPadding);
}

}  // namespace ekyc
