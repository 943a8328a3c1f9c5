/*
 * A push button with the 14-point medium font, a pointing cursor and a green outline on a
 * translucent white fill that runs a given function on every click.
 */
#include "ekyc/step_four/components/titles/ekyc_detail_button.h"

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycDetailButton::EKycDetailButton(const QString& title, std::function<void()> onPressed,
                                   QWidget* parent)
    : QPushButton(title, parent) {
    setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { background: #CCFFFFFF; color: %1;"
                                 " border: 1px solid %1; border-radius: 8px; padding: 0px; }")
                      .arg(EKycColors::green().name()));
    // The function is moved into the handler and checked at click time, so passing an empty one
    // gives a button that does nothing.
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) {
            onPressed();
        }
    });
}

}  // namespace ekyc
