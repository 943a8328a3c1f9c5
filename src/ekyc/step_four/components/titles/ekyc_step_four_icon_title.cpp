#include "ekyc/step_four/components/titles/ekyc_step_four_icon_title.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

EKycStepFourIconTitle::EKycStepFourIconTitle(const QString& picture, QSize pictureSize,
                                             const QString& title, const QString& subtitle,
                                             QWidget* parent)
    : QWidget(parent) {
    auto* icon = new QLabel(this);
    icon->setPixmap(EKycAssets::pixmap(picture));
    icon->setFixedSize(pictureSize);
    icon->setScaledContents(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    auto* text = new EKycMediumText(title, 14, 400, false, Qt::AlignLeft, this);
    if (!subtitle.isEmpty()) {
        // One paragraph: on a narrow screen the subtitle flows on under the title rather than
        // standing as a column of its own beside it.
        text->setTextFormat(Qt::RichText);
        text->setText(title.toHtmlEscaped() + QStringLiteral("<i>") + subtitle.toHtmlEscaped() +
                      QStringLiteral("</i>"));
    }
    row->addWidget(text, 1, Qt::AlignVCenter);
}

}  // namespace ekyc
