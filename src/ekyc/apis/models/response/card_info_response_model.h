#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// One titled block of a card's description.
struct DescriptionNew {
    QString title;
    QStringList content;

    static DescriptionNew fromJson(const nlohmann::json& object);
};

// One debit card on offer. `urlImg` is the file name of its picture; `description` holds JSON
// values as the service sends them (wire::valueText gives the line a page shows).
struct EKycCard {
    QString cardType;
    QString title;
    QString urlImg;
    QList<DescriptionNew> descriptionNew;
    QList<nlohmann::json> description;

    // A wrong type under one of the keys from "cardType" to "instructionLink" does not fail the
    // answer: the card keeps what it read before that key and the defaults after it.
    static EKycCard fromJson(const nlohmann::json& object);
};

// The debit cards on offer.
struct CardInfoResponseModel : BaseResponseModel {
    struct Data {
        QList<EKycCard> lstCard;  // key "cards"

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static CardInfoResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
