/*
 * Shows the one offered card as a centred network picture, its name, and a framed panel built from
 * the first card's description blocks. Each block becomes an icon row with its title, followed by
 * its content lines as indented bullet rows and a 16-point gap. An empty card list yields an empty
 * panel.
 */
#include "ekyc/step_four/components/single_card/ekyc_single_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_card_panel.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/ui/network_image.h"

namespace ekyc {

namespace {

QLabel* icon() {
    auto* label = new QLabel();
    label->setFixedSize(16, 16);
    label->setScaledContents(true);
    label->setPixmap(EKycAssets::pixmap(QStringLiteral("assets/images/zel_icon.png")));
    return label;
}

// Horizontal row with no margins; row(0) lets the bullet rows set their gaps with explicit
// spacings.
QHBoxLayout* row(int spacing) {
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

EKycSingleCard::EKycSingleCard(const QString& title, const QString& imageUrl,
                               const QList<EKycCardModel>& cards, QWidget* parent)
    : QWidget(parent),
      picture_(
          new platform::NetworkImage(QUrl(imageUrl), 158, 10, EKycConfig::pictureLimitBytes())) {
    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* name = new EKycMediumText(title, 14, 400, false, Qt::AlignLeft);
    name->setObjectName(QStringLiteral("cardName"));
    name->setContentsMargins(16, 0, 16, 0);
    column->addWidget(name);
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(makePanel(cards)));
}

QWidget* EKycSingleCard::makePanel(const QList<EKycCardModel>& cards) {
    auto* panel = new EKycCardPanel();
    // No cards: the panel keeps only its frame.
    if (cards.isEmpty()) {
        return panel;
    }
    // Only the first card's descriptionNew is read; any later cards are ignored.
    for (const DescriptionNew& block : cards.first().card.descriptionNew) {
        auto* head = row(8);
        head->addWidget(icon(), 0, Qt::AlignTop);
        head->addWidget(new EKycMediumText(block.title, 14, 400, false, Qt::AlignLeft), 1);
        panel->content()->addLayout(head);
        panel->content()->addSpacing(8);
        for (const QString& text : block.content) {
            auto* line = row(0);
            // 16 before the bullet and 16 after it indent the content lines under the block title.
            line->addSpacing(16);
            line->addWidget(new EKycMediumText(QStringLiteral("•"), 14, 700, false, Qt::AlignLeft),
                            0, Qt::AlignTop);
            line->addSpacing(16);
            line->addWidget(new EKycMediumText(text, 14, 400, false, Qt::AlignLeft), 1);
            panel->content()->addLayout(line);
        }
        // Gap between one block and the next.
        panel->content()->addSpacing(16);
    }
    return panel;
}

}  // namespace ekyc
