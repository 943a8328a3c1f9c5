#pragma once

#include <QPointer>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace ekyc {

class EKycMultipleCards;
class EKycSingleCard;
class EKycStepFourNotifier;

// Where page 4.2 shows the debit cards on offer: the list of several, the single card, or a
// spinner while none came; nothing while the card is declined. The widget is made again only when
// what it shows changes.
class EKycFourPointTwoCardSlot {
public:
    // The widgets go into `slot`, a column of the page.
    explicit EKycFourPointTwoCardSlot(QVBoxLayout* slot) : slot_(slot) {}

    // `baseUrl` is "" until the page has read it.
    void build(EKycStepFourNotifier* holder, bool isBaseUrlLoaded, const QString& baseUrl);

    EKycMultipleCards* multipleCards() const;
    EKycSingleCard* singleCard() const;
    QWidget* cardProgress() const { return cardProgress_; }

private:
    QVBoxLayout* slot_;
    // What the card widget was made from.
    QString key_;
    QPointer<EKycMultipleCards> multipleCards_;
    QPointer<EKycSingleCard> singleCard_;
    QPointer<QWidget> cardProgress_;
};

}  // namespace ekyc
