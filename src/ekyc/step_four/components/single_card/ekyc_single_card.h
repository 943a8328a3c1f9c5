#pragma once

#include <QList>
#include <QWidget>

#include "ekyc/step_four/components/multiple_cards/ekyc_card_model.h"

namespace platform {
class NetworkImage;
}

namespace ekyc {

// The one card on offer: its picture, its name and the titled blocks of its description. It
// reads the first of the cards it is given and reacts to no tap.
class EKycSingleCard : public QWidget {
    Q_OBJECT
public:
    EKycSingleCard(const QString& title, const QString& imageUrl, const QList<EKycCardModel>& cards,
                   QWidget* parent = nullptr);

    platform::NetworkImage* picture() const { return picture_; }

private:
    QWidget* makePanel(const QList<EKycCardModel>& cards);

    platform::NetworkImage* picture_;
};

}  // namespace ekyc
