/*
 * Builds the account-number selection answer from the "data" object first, then the envelope with
 * no key required.
 */
#include "ekyc/apis/models/response/select_account_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

SelectAccountResponseModel SelectAccountResponseModel::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<SelectAccountResponseModel>(object);
}

SelectAccountResponseModel::Data SelectAccountResponseModel::Data::fromJson(
    const nlohmann::json& object) {
    Data data;
    // All six keys are kept: "id" fills a qint64 and the other five fill text fields.
    wire::readKeys<Data>(object, data,
                         {{"id", &Data::id},
                          {"accountNumber", &Data::accountNumber},
                          {"status", &Data::status},
                          {"createdDate", &Data::createdDate},
                          {"updatedDate", &Data::updatedDate},
                          {"alCode", &Data::alCode}});
    return data;
}

}  // namespace ekyc
