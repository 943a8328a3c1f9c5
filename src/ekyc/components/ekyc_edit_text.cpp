/*
 * Builds the labelled field as a white column of title, gap, line edit, gap, error line and help
 * line, and keeps their visibility in step through refreshLines. The page pushes values in through
 * the setters, while user edits flow out through onTextEdited to the callback. The field's length
 * limit is worked out again after each change, so text the page sets is never cut.
 */
#include "ekyc/components/ekyc_edit_text.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycEditText::EKycEditText(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      shownError_(options_.errorText),
      title_(new EKycMediumText(options_.title, 14, 400, false, Qt::AlignLeft, this)),
      titleGap_(EKycPageLayout::gap(8)),
      field_(new EKycTextField(this)),
      error_(EKycTextLine::errorLine(this)),
      subTitle_(new EKycTextLine(options_.subTitle, EKycFonts::kMedium, 12, 400, EKycColors::dark(),
                                 this)) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    subTitle_->setWordWrap(true);

    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(title_);
    column->addWidget(titleGap_);
    column->addWidget(field_);
    column->addWidget(EKycPageLayout::gap(8));
    column->addWidget(error_);
    column->addWidget(subTitle_);

    field_->setPlaceholderText(options_.hintText);
    field_->setInputMethodHints(options_.currentTextInputType);
    showText(options_.initialText);
    connect(field_, &QLineEdit::textEdited, this, &EKycEditText::onTextEdited);
    connect(field_, &EKycTextField::focusLost, this, [this] {
        if (options_.onEditTextLostFocus) {
            options_.onEditTextLostFocus();
        }
    });
    setEnabled(options_.enabled);
    refreshLines();
}

QString EKycEditText::text() const {
    return field_->text();
}

void EKycEditText::setText(const QString& text) {
    // Skipping while the field has focus keeps the cursor and the half-typed text. Skipping an
    // equal text avoids moving the cursor for nothing.
    if (field_->hasFocus() || field_->text() == text) {
        return;
    }
    showText(text);
}

void EKycEditText::setErrorText(const QString& errorText) {
    shownError_ = errorText;
    refreshLines();
}

void EKycEditText::setTitle(const QString& title) {
    options_.title = title;
    refreshLines();
}

void EKycEditText::setSubTitle(const QString& subTitle) {
    options_.subTitle = subTitle;
    refreshLines();
}

void EKycEditText::setHintText(const QString& hintText) {
    field_->setPlaceholderText(hintText);
}

void EKycEditText::setMaxLength(int maxLength) {
    options_.maxLength = maxLength;
    limitTyping();
}

void EKycEditText::showText(const QString& text) {
    // The limit is raised to the text's length first, because QLineEdit would otherwise cut a
    // longer text when it is set.
    field_->setMaxLength(qMax(options_.maxLength, int(text.size())));
    field_->setText(text);
}

void EKycEditText::limitTyping() {
    // The limit never drops below the current length. With a limit of 10 and 14 characters shown,
    // it becomes 14, then 13 after one deletion, so the text can shrink toward 10 but never grow.
    field_->setMaxLength(qMax(options_.maxLength, int(field_->text().size())));
}

void EKycEditText::setInputType(Qt::InputMethodHints hints) {
    field_->setInputMethodHints(hints);
}

void EKycEditText::onTextEdited(const QString& text) {
    // The error belonged to the text that was checked; a new text has not been checked yet.
    setErrorText(QString());
    limitTyping();
    if (options_.callback) {
        options_.callback(text);
    }
}

void EKycEditText::refreshLines() {
    const bool hasTitle = !options_.title.isEmpty();
    title_->setText(options_.title);
    title_->setVisible(hasTitle);
    titleGap_->setVisible(hasTitle);
    const bool hasError = !shownError_.isEmpty();
    error_->setText(shownError_);
    error_->setVisible(hasError);
    subTitle_->setText(options_.subTitle);
    // The help line gives way to the error, so only one line shows beneath the field.
    subTitle_->setVisible(!hasError && !options_.subTitle.isEmpty());
    field_->setShowsError(hasError);
}

}  // namespace ekyc
