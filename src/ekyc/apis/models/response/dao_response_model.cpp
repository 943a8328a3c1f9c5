/*
 * Builds the referrer lookup answer, keeping only the referrer's name from the "data" object.
 */
#include "ekyc/apis/models/response/dao_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

DAOResponseModel DAOResponseModel::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<DAOResponseModel>(object);
}

DAOResponseModel::Data DAOResponseModel::Data::fromJson(const nlohmann::json& object) {
    constexpr auto text = wire::Kind::Text;
    Data data;
    // "id" is checked as an integer and every other key but "name" as text; each of them except
    // "name" is dropped after its check.
    wire::readKeys<Data>(object, data,
                         {{"id", wire::Kind::Integer},
                          {"name", &Data::name},
                          {"area", text},
                          {"deliveryPoint", text},
                          {"deptLevel", text},
                          {"deptParent", text},
                          {"misId", text},
                          {"HHCompany", text},
                          {"HHBName", text},
                          {"LDCoCode", text}});
    return data;
}

}  // namespace ekyc
