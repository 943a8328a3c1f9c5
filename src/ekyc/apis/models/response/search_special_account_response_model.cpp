/*
 * Builds the special-account search answer: ten lists of numbers keyed "vip3" to "vip12", then an
 * envelope whose five keys must all be present.
 */
#include "ekyc/apis/models/response/search_special_account_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

using Model = SearchSpecialAccountResponseModel;

Model Model::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<Model>(object, {"status", "code", "message", "path", "requestId"});
}

Model::Data Model::Data::fromJson(const nlohmann::json& object) {
    Data data;
    // Pairs each key with the list member it fills, so all ten lists share one loop; a new length
    // needs one more pair here and a member in Data.
    const std::pair<const char*, QList<DataItem> Data::*> lists[] = {
        {"vip3", &Data::vip3},  {"vip4", &Data::vip4},   {"vip5", &Data::vip5},
        {"vip6", &Data::vip6},  {"vip7", &Data::vip7},   {"vip8", &Data::vip8},
        {"vip9", &Data::vip9},  {"vip10", &Data::vip10}, {"vip11", &Data::vip11},
        {"vip12", &Data::vip12}};
    for (const auto& [key, field] : lists) {
        // Member-pointer access: for {"vip5", &Data::vip5} this assigns data.vip5.
        data.*field = wire::list<DataItem>(object, key);
    }
    return data;
}

Model::DataItem Model::DataItem::fromJson(const nlohmann::json& object) {
    DataItem item;
    // vatAmount is a double member, so its key is read as a number; the other five keys are read
    // as text.
    wire::readKeys<DataItem>(object, item,
                             {{"account", &DataItem::account},
                              {"onlineFeeAmount", &DataItem::onlineFeeAmount},
                              {"offlineFeeAmount", &DataItem::offlineFeeAmount},
                              {"feeCurrency", &DataItem::feeCurrency},
                              {"vatAmount", &DataItem::vatAmount},
                              {"vipCode", &DataItem::vipCode}});
    return item;
}

}  // namespace ekyc
