/*
 * Turns the service's card offers into the models of the card page and builds the address of a
 * card picture.
 */
#include "ekyc/step_four/components/multiple_cards/ekyc_card_model.h"

#include <QUrl>

#include "ekyc/apis/json_reading.h"

namespace ekyc {

QList<EKycCardModel> EKycCardModel::listFrom(const QList<EKycCard>& cards) {
    QList<EKycCardModel> models;
    for (int i = 0; i < cards.size(); ++i) {
        const EKycCard& card = cards[i];
        QStringList description;
        for (const auto& line : card.description) {
            description << wire::valueText(line);
        }
        models << EKycCardModel{i, card.title, description, card.urlImg, card.cardType, card};
    }
    return models;
}

QString EKycCardModel::imageUrl(const QString& baseUrl, const QString& fileName) {
    // The base URL is joined as it is, so it must end with a slash; for example, a file name "a
    // b.png" becomes "a%20b.png".
    return baseUrl + QStringLiteral("user-api/lead-auth/public/api/card/images?fileName=") +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

}  // namespace ekyc
