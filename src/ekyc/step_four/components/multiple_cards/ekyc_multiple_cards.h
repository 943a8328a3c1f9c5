#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/step_four/components/multiple_cards/ekyc_card_model.h"

class QLabel;

namespace platform {
class NetworkImage;
}

namespace ekyc {

// The offers as a radio list, used when more than one card is offered: a tap anywhere on a
// card's block chooses it and reports it. The chosen card follows the card code the page
// passes (the request's cardRegister); no card is chosen when no offer has that code.
class EKycMultipleCards : public QWidget {
    Q_OBJECT
public:
    using OnCardSelected = std::function<void(const EKycCardModel&, int)>;
    // What a pressed block is shaded with until the press ends.
    static constexpr QRgb kPressedShade = 0x1F000000;

    // An empty base URL (not read yet) leaves the pictures empty.
    EKycMultipleCards(QList<EKycCardModel> cards, const QString& baseUrl,
                      const QString& selectedCardType, OnCardSelected onCardSelected,
                      QWidget* parent = nullptr);

    const QList<EKycCardModel>& cards() const { return cards_; }
    int selectedIndex() const { return selectedIndex_; }
    void selectCardType(const QString& cardType);
    void setBaseUrl(const QString& baseUrl);

    QWidget* block(int index) const { return blocks_.value(index); }
    platform::NetworkImage* picture(int index) const { return pictures_.value(index); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBlock(const EKycCardModel& card);
    QWidget* makePanel(const EKycCardModel& card);
    void setSelectedIndex(int index);
    static void showPressed(QWidget* block, bool pressed);

    QList<EKycCardModel> cards_;
    QString baseUrl_;
    OnCardSelected onCardSelected_;
    int selectedIndex_ = -1;
    QList<QWidget*> blocks_;
    QList<QLabel*> radios_;
    QList<platform::NetworkImage*> pictures_;
};

}  // namespace ekyc
