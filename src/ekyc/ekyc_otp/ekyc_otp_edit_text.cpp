#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"

#include <QRegularExpressionValidator>
#include <QTimer>

#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycOTPEditText::EKycOTPEditText(std::function<void(const QString&)> onChanged,
                                 const QString& initialText, QWidget* parent)
    : QLineEdit(initialText, parent) {
    setFixedSize(45, 48);
    setMaxLength(1);
    setEchoMode(QLineEdit::Password);
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
    // The number keyboard of a phone offers nothing but digits.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), this));
    setFont(EKycFonts::font(EKycFonts::kMedium, 14, 500));
    setStyleSheet(
        QStringLiteral("QLineEdit { background: #E7E6E6; color: #2B343D; border: 1px solid white; "
                       "border-radius: 8px; padding: 0 10px; lineedit-password-character: 8226; "
                       "selection-background-color: #E7E6E6; selection-color: #2B343D; }"));
    connect(this, &QLineEdit::textEdited, this,
            [onChanged](const QString& text) { onChanged(text); });
}

void EKycOTPEditText::showDigit(const QString& digit) {
    if (text() != digit) {
        setText(digit);
    }
}

void EKycOTPEditText::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Typing into a filled box replaces its digit. By the time this runs fast typing may have
    // moved on: selecting in a box without the focus would draw its cursor there for good.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
}

}  // namespace ekyc
