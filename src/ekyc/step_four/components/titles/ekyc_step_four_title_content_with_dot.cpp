/*
 * Lays out one label-value row: an optional bullet with an 8-point gap, a single-line label, an
 * optional red " (*)" marker, a 4-point gap and a bold value. Each piece is top-aligned, so a
 * wrapped value lines up with the label's first line. The value label is kept so content and
 * setContent can read and replace it later.
 */
#include "ekyc/step_four/components/titles/ekyc_step_four_title_content_with_dot.h"

#include <QHBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

EKycStepFourTitleContentWithDot::EKycStepFourTitleContentWithDot(const QString& title,
                                                                 const QString& content,
                                                                 bool isRequired, bool hideDot,
                                                                 QWidget* parent)
    : QWidget(parent), content_(new EKycMediumText(content, 14, 700, false, Qt::AlignLeft, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With hideDot the 8-point gap goes too, so the label starts at the left edge.
    if (!hideDot) {
        row->addWidget(new EKycMediumText(QStringLiteral("•"), 14, 700, false, Qt::AlignLeft, this),
                       0, Qt::AlignTop);
        row->addSpacing(8);
    }
    // Titles are short: they keep to one line and the value wraps beside them.
    auto* titleText = new EKycMediumText(title, 14, 400, false, Qt::AlignLeft, this);
    titleText->setWordWrap(false);
    row->addWidget(titleText, 0, Qt::AlignTop);
    if (isRequired) {
        row->addWidget(new EKycTextLine(QStringLiteral(" (*)"), EKycFonts::kMedium, 12, 400,
                                        QColor::fromRgba(0xFFF44336), this),
                       0, Qt::AlignTop);
    }
    row->addSpacing(4);
    // Stretch 1: only the value takes the spare width.
    row->addWidget(content_, 1, Qt::AlignTop);
}

QString EKycStepFourTitleContentWithDot::content() const {
    return content_->text();
}

void EKycStepFourTitleContentWithDot::setContent(const QString& content) {
    content_->setText(content);
}

}  // namespace ekyc
