/*
 * Builds the registration phone-number widget: a caption, a line edit capped at kMaxLength
 * characters, an error line and a count of characters left, stacked in one column on a white fill.
 * Only user edits reach callback_, through textEdited. Every text change, including one made by
 * setText, reaches updateCounter through textChanged. When the field loses focus, other than to a
 * popup or another window, onEditTextLostFocus_ runs if one was given.
 */
#include "ekyc/components/ekyc_edit_text_phone_number.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycEditTextPhoneNumber::EKycEditTextPhoneNumber(const QString& initialText,
                                                 const QString& errorText,
                                                 std::function<void(const QString&)> callback,
                                                 std::function<void()> onEditTextLostFocus,
                                                 QWidget* parent)
    : QWidget(parent),
      callback_(std::move(callback)),
      onEditTextLostFocus_(std::move(onEditTextLostFocus)),
      field_(new EKycTextField(this)),
      error_(EKycTextLine::errorLine(this)),
      counter_(new EKycTextLine(QString(), EKycFonts::kMedium, 12, 400, EKycColors::dark(), this)) {
    // Auto-fill makes the widget paint the white Window colour set below; without it the parent
    // would show through.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(new EKycMediumText(QStringLiteral("Nhập số điện thoại"), 14, 400, false,
                                         Qt::AlignLeft, this));
    column->addWidget(EKycPageLayout::gap(8));
    column->addWidget(field_);
    column->addWidget(EKycPageLayout::gap(8));
    column->addWidget(error_);
    column->addWidget(counter_);

    field_->setMaxLength(kMaxLength);
    field_->setPlaceholderText(QStringLiteral("09xx xxx xxx"));
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    // The initial text is set before the signals are connected, so it calls neither callback_ nor
    // updateCounter; the explicit updateCounter call at the end fills in the count.
    field_->setText(initialText);
    // textEdited fires only for typing, not for setText, so text the page pushes back never calls
    // the page's own callback again.
    connect(field_, &QLineEdit::textEdited, this, &EKycEditTextPhoneNumber::onTextEdited);
    connect(field_, &QLineEdit::textChanged, this, &EKycEditTextPhoneNumber::updateCounter);
    connect(field_, &EKycTextField::focusLost, this, [this] {
        if (onEditTextLostFocus_) {
            onEditTextLostFocus_();
        }
    });
    setErrorText(errorText);
    updateCounter();
}

QString EKycEditTextPhoneNumber::text() const {
    return field_->text();
}

void EKycEditTextPhoneNumber::setText(const QString& text) {
    // Skipped while the field has focus so an echoed value cannot move the cursor mid-typing; an
    // identical text is skipped so no needless textChanged fires.
    if (field_->hasFocus() || field_->text() == text) {
        return;
    }
    field_->setText(text);
}

void EKycEditTextPhoneNumber::setErrorText(const QString& errorText) {
    error_->setText(errorText);
    // An empty errorText hides the line and drops the field's red border; any other text shows
    // both.
    error_->setVisible(!errorText.isEmpty());
    field_->setShowsError(!errorText.isEmpty());
}

QString EKycEditTextPhoneNumber::counterText() const {
    return counter_->text();
}

void EKycEditTextPhoneNumber::onTextEdited(const QString& text) {
    if (callback_) {
        callback_(text);
    }
}

void EKycEditTextPhoneNumber::updateCounter() {
    // The length is clamped to kMaxLength so the count never goes below zero; for example, 4
    // digits gives 10 - 4 = 6 and the line reads "Còn lại 6/10 số".
    const qsizetype left = kMaxLength - qMin<qsizetype>(field_->text().size(), kMaxLength);
    counter_->setText(QStringLiteral("Còn lại %1/10 số").arg(left));
}

}  // namespace ekyc
