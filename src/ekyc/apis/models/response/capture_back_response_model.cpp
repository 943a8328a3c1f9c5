/*
 * Builds the back-upload answer: the "data" object's issue date, place and type as text, then the
 * envelope with no key required.
 */
#include "ekyc/apis/models/response/capture_back_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

CaptureBackResponseModel CaptureBackResponseModel::fromJson(const nlohmann::json& object) {
    return readDataThenEnvelope<CaptureBackResponseModel>(object);
}

CaptureBackResponseModel::Data CaptureBackResponseModel::Data::fromJson(
    const nlohmann::json& object) {
    Data data;
    // Each of the three keys lands in a field; none is only checked.
    wire::readKeys<Data>(
        object, data,
        {{"issueDate", &Data::issueDate}, {"issueLoc", &Data::issueLoc}, {"type", &Data::type}});
    return data;
}

}  // namespace ekyc
