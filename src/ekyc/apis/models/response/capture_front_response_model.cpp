/*
 * Builds the front-upload answer from the "data" object first, then the envelope with no key
 * required.
 */
#include "ekyc/apis/models/response/capture_front_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

CaptureFrontResponseModel CaptureFrontResponseModel::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<CaptureFrontResponseModel>(object);
}

CaptureFrontResponseModel::Data CaptureFrontResponseModel::Data::fromJson(
    const nlohmann::json& object) {
    // Shorthand for the keys that are only checked as text and then dropped.
    constexpr auto text = wire::Kind::Text;
    Data data;
    // Of the 23 keys, only six have a member pointer and fill a field. The others carry only a
    // kind, so they are read and type-checked in this order but kept nowhere. The data's own
    // "code" is checked as an integer and is apart from the envelope's "code".
    wire::readKeys<Data>(object, data,
                         {{"pid", &Data::pid},
                          {"name", &Data::name},
                          {"dob", &Data::dob},
                          {"address", &Data::address},
                          {"code", wire::Kind::Integer},
                          {"croppedImage", text},
                          {"doe", &Data::doe},
                          {"home", text},
                          {"message", &Data::message},
                          {"nationality", text},
                          {"phone", text},
                          {"requestId", text},
                          {"residentialDistrict", text},
                          {"residentialDistrictCode", text},
                          {"residentialProvince", text},
                          {"residentialProvinceCode", text},
                          {"residentialStreet", text},
                          {"residentialWard", text},
                          {"residentialWardCode", text},
                          {"sessionId", text},
                          {"sex", text},
                          {"type", text},
                          {"typeNew", text}});
    return data;
}

}  // namespace ekyc
