#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ekyc/apis/models/response/card_info_response_model.h"

namespace ekyc {

// One card offer as page 4.2 shows it.
struct EKycCardModel {
    int index = 0;  // position among the offers, from 0
    QString cardName;
    QStringList cardDescription;
    QString cardImage;  // the picture's file name
    QString cardType;   // the code sent as cardRegister
    EKycCard card;

    // One model per offer, in the offers' order.
    static QList<EKycCardModel> listFrom(const QList<EKycCard>& cards);
    // The address of a card picture under the service's base URL; the file name is
    // percent-encoded so that it stays one query value.
    static QString imageUrl(const QString& baseUrl, const QString& fileName);
};

}  // namespace ekyc
