/*
 * Builds page 4.2's card area from the notifier's card list and decline flag: a list of several
 * cards, one card with its image, or a spinner. A key records what the current widget was made
 * from. Only a changed key deletes the old widgets and makes a new one, while an existing list is
 * refreshed on every build.
 */
#include "ekyc/step_four/ekyc_four_point_two_card_slot.h"

#include <QVBoxLayout>

#include "ekyc/step_four/components/multiple_cards/ekyc_card_model.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/single_card/ekyc_circular_progress.h"
#include "ekyc/step_four/components/single_card/ekyc_single_card.h"
#include "ekyc/step_four/ekyc_drop_widget.h"
#include "ekyc/step_four/ekyc_request_writer.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"

namespace ekyc {

void EKycFourPointTwoCardSlot::build(EKycStepFourNotifier* holder, bool isBaseUrlLoaded,
                                     const QString& baseUrl) {
    const auto cards = EKycCardModel::listFrom(holder->listCards());
    const bool shown = !holder->isDebitCardDeclined();
    QString key;
    // More than one card gives the list even before the base URL is read. One card or none waits
    // for the URL. A declined card leaves the prefix empty, so no widget is made.
    if (shown && cards.size() > 1) {
        key = QStringLiteral("list");
    } else if (shown && isBaseUrlLoaded) {
        key = cards.isEmpty() ? QStringLiteral("progress") : QStringLiteral("single");
    }
    // Each card's type and image join the key, so cards A/a.png and B/b.png give
    // "list|A|a.png|B|b.png", and a changed image alone remakes the widget.
    for (const auto& card : cards) {
        key += QLatin1Char('|') + card.cardType + QLatin1Char('|') + card.cardImage;
    }
    if (key != key_) {
        key_ = key;
        dropWidget(multipleCards_);
        dropWidget(singleCard_);
        dropWidget(cardProgress_);
        if (key.startsWith(QLatin1String("list"))) {
            multipleCards_ = new EKycMultipleCards(
                cards, QString(), QString(),
                [card = EKycRequestWriter(holder).field(&FourPointTwoRequestModel::cardRegister)](
                    const EKycCardModel& picked, int) { card(picked.cardType); });
            slot_->addWidget(multipleCards_);
        } else if (key.startsWith(QLatin1String("single"))) {
            singleCard_ = new EKycSingleCard(
                cards.first().cardName, EKycCardModel::imageUrl(baseUrl, cards.first().cardImage),
                cards);
            slot_->addWidget(singleCard_);
        } else if (key.startsWith(QLatin1String("progress"))) {
            cardProgress_ = new EKycCircularProgress();
            slot_->addWidget(cardProgress_, 0, Qt::AlignHCenter);
        }
    }
    // Runs whether or not the widget was just made, so a kept list follows the base URL and the
    // request's card.
    if (multipleCards_) {
        multipleCards_->setBaseUrl(isBaseUrlLoaded ? baseUrl : QString());
        const auto* request = holder->fourPointTwoRequestModel();
        multipleCards_->selectCardType(request ? request->cardRegister : QString());
    }
}

EKycMultipleCards* EKycFourPointTwoCardSlot::multipleCards() const {
    return multipleCards_;
}

EKycSingleCard* EKycFourPointTwoCardSlot::singleCard() const {
    return singleCard_;
}

}  // namespace ekyc
