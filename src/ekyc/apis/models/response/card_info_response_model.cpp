/*
 * Builds the card-offer answer: the "cards" list of the "data" object, each entry an EKycCard with
 * its titled description blocks, then the envelope.
 */
#include "ekyc/apis/models/response/card_info_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

CardInfoResponseModel CardInfoResponseModel::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<CardInfoResponseModel>(object);
}

CardInfoResponseModel::Data CardInfoResponseModel::Data::fromJson(const nlohmann::json& object) {
    // The list under "cards" goes straight into lstCard.
    return {wire::list<EKycCard>(object, "cards")};
}

EKycCard EKycCard::fromJson(const nlohmann::json& object) {
    EKycCard card;
    // This is read outside the try, so a JsonTypeError from these blocks is not absorbed and
    // leaves this card's reading.
    card.descriptionNew = wire::list<DescriptionNew>(object, "descriptionNew");
    constexpr auto text = wire::Kind::Text;
    try {
        wire::readKeys<EKycCard>(object, card,
                                 {{"cardType", &EKycCard::cardType},
                                  {"title", &EKycCard::title},
                                  {"subTitle", text},
                                  {"urlImg", &EKycCard::urlImg}});
        // This read sits between the two key groups, so a fault under "cardType" to "urlImg"
        // leaves description empty, while a fault here leaves "subTitleNewCard" onward unread.
        card.description = wire::valueList(object, "description");
        wire::readKeys<EKycCard>(object, card,
                                 {{"subTitleNewCard", text},
                                  {"descriptionInfoCard", text},
                                  {"subTitleInfoCard", text},
                                  {"instructionLink", text}});
    } catch (const JsonTypeError&) {
        // The card stops reading at the faulty key and keeps what it has.
    }
    return card;
}

DescriptionNew DescriptionNew::fromJson(const nlohmann::json& object) {
    DescriptionNew block;
    // Content is read before the title.
    block.content = wire::textList(object, "content");
    wire::readKeys<DescriptionNew>(object, block, {{"title", &DescriptionNew::title}});
    return block;
}

}  // namespace ekyc
