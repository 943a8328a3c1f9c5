/*
 * Gives an existing button its title and the hand cursor, and connects its clicked signal to
 * onPressed.
 */
#include "ekyc/components/ekyc_pressable.h"

#include <QAbstractButton>

namespace ekyc {

void EKycPressable::setUp(QAbstractButton* button, const QString& title,
                          std::function<void()> onPressed) {
    button->setText(title);
    button->setCursor(Qt::PointingHandCursor);
    // With the button as context, the connection ends with the button. The callback is moved into
    // the lambda, and an empty callback is skipped.
    QObject::connect(button, &QAbstractButton::clicked, button, [onPressed = std::move(onPressed)] {
        if (onPressed) {
            onPressed();
        }
    });
}

}  // namespace ekyc
