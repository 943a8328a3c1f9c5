/*
 * Builds one tappable block per card offer: a radio icon and the card name above a panel holding
 * the card's picture and description lines. Three lists (blocks_, radios_, pictures_) are filled
 * in the same order as cards_, so one position names the same card in all four. The widget filters
 * its own blocks' mouse events: a left press shades a block, and the release selects that card,
 * repaints every radio and calls the selection callback. Selection matches the model's index
 * field, not list position, and setBaseUrl re-points every picture when the address arrives later.
 */
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_card_panel.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/ui/network_image.h"

namespace ekyc {

namespace {

// Fixed square label whose pixmap is scaled to fill it; it gets its parent when the caller's
// layout adopts it.
QLabel* icon(const QString& name, int size) {
    auto* label = new QLabel();
    label->setFixedSize(size, size);
    label->setScaledContents(true);
    label->setPixmap(EKycAssets::pixmap(name));
    return label;
}

}  // namespace

EKycMultipleCards::EKycMultipleCards(QList<EKycCardModel> cards, const QString& baseUrl,
                                     const QString& selectedCardType, OnCardSelected onCardSelected,
                                     QWidget* parent)
    : QWidget(parent),
      cards_(std::move(cards)),
      baseUrl_(baseUrl),
      onCardSelected_(std::move(onCardSelected)) {
    auto* column = EKycPageLayout::columnOf(this);
    for (const auto& card : cards_) {
        column->addWidget(makeBlock(card));
    }
    // Runs after every block exists, because setSelectedIndex repaints radios_ by position; a code
    // no card carries leaves every radio inactive and selectedIndex at -1.
    selectCardType(selectedCardType);
}

QWidget* EKycMultipleCards::makeBlock(const EKycCardModel& card) {
    auto* block = new QWidget();
    // Named from the model's index, e.g. index 2 gives "card_2".
    block->setObjectName(QStringLiteral("card_%1").arg(card.index));
    block->setCursor(Qt::PointingHandCursor);
    // This widget receives the block's events first; see eventFilter.
    block->installEventFilter(this);
    auto* column = EKycPageLayout::columnOf(block);

    auto* head = new QHBoxLayout();
    head->setContentsMargins(16, 0, 16, 0);
    head->setSpacing(8);
    auto* radio = icon(QStringLiteral("assets/images/ic_radio.png"), 14);
    head->addWidget(radio);
    head->addWidget(new EKycMediumText(card.cardName, 14, 400, false, Qt::AlignLeft), 1);
    column->addLayout(head);
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(makePanel(card)));
    column->addSpacing(16);

    // Appended in cards_ order, which eventFilter and setSelectedIndex rely on when they pair a
    // block or radio position with cards_.
    blocks_ << block;
    radios_ << radio;
    return block;
}

QWidget* EKycMultipleCards::makePanel(const EKycCardModel& card) {
    auto* panel = new EKycCardPanel();
    auto* picture = new platform::NetworkImage(
        baseUrl_.isEmpty() ? QUrl() : QUrl(EKycCardModel::imageUrl(baseUrl_, card.cardImage)), 158,
        10, EKycConfig::pictureLimitBytes());
    // One picture per card in card order; setBaseUrl indexes it by cards_ position.
    pictures_ << picture;
    panel->content()->addWidget(picture);
    panel->content()->addSpacing(32);
    for (const QString& text : card.cardDescription) {
        auto* line = new QHBoxLayout();
        line->setSpacing(8);
        line->addWidget(icon(QStringLiteral("assets/images/zel_icon.png"), 16), 0, Qt::AlignTop);
        line->addWidget(new EKycMediumText(text, 14, 400, false, Qt::AlignLeft), 1);
        panel->content()->addLayout(line);
        panel->content()->addSpacing(16);
    }
    return panel;
}

void EKycMultipleCards::selectCardType(const QString& cardType) {
    // The first card with that type wins; later cards with the same type are never chosen this
    // way.
    int index = -1;
    for (const auto& card : cards_) {
        if (card.cardType == cardType) {
            index = card.index;
            break;
        }
    }
    setSelectedIndex(index);
}

void EKycMultipleCards::setBaseUrl(const QString& baseUrl) {
    // The same address again reloads nothing.
    if (baseUrl == baseUrl_) {
        return;
    }
    baseUrl_ = baseUrl;
    for (int i = 0; i < cards_.size(); ++i) {
        pictures_[i]->setUrl(baseUrl_.isEmpty()
                                 ? QUrl()
                                 : QUrl(EKycCardModel::imageUrl(baseUrl_, cards_[i].cardImage)));
    }
}

void EKycMultipleCards::setSelectedIndex(int index) {
    selectedIndex_ = index;
    for (int i = 0; i < radios_.size(); ++i) {
        // Compares the model's index, not i: if the card at position 0 has index 5, passing 5
        // lights radio 0.
        radios_[i]->setPixmap(EKycAssets::pixmap(
            cards_[i].index == index ? QStringLiteral("assets/images/ic_radio_active.png")
                                     : QStringLiteral("assets/images/ic_radio.png")));
    }
}

void EKycMultipleCards::showPressed(QWidget* block, bool pressed) {
    // The shade colour is written on release too; only autoFillBackground turns it on or off.
    QPalette colours = block->palette();
    colours.setColor(QPalette::Window, kPressedShade);
    block->setPalette(colours);
    block->setAutoFillBackground(pressed);
    block->update();
}

bool EKycMultipleCards::eventFilter(QObject* watched, QEvent* event) {
    const int position = blocks_.indexOf(static_cast<QWidget*>(watched));
    const bool press = event->type() == QEvent::MouseButtonPress;
    // Only a left press or release on one of the blocks is handled; the button is read only once
    // the type test has shown a mouse event, and everything else goes to the base filter.
    if (position < 0 || (!press && event->type() != QEvent::MouseButtonRelease) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        return QWidget::eventFilter(watched, event);
    }
    // The block takes the press so that its release comes back here; it is shaded meanwhile, as
    // a tapped card is on the phone.
    showPressed(blocks_[position], press);
    if (press) {
        return true;
    }
    // position is the block's place in blocks_, which is also the card's place in cards_.
    const EKycCardModel card = cards_[position];
    setSelectedIndex(card.index);
    if (onCardSelected_) {
        onCardSelected_(card, card.index);
    }
    return true;
}

}  // namespace ekyc
