/*
 * Builds the face-video answer, which keeps only its envelope.
 */
#include "ekyc/apis/models/response/capture_liveness_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

CaptureLivenessResponseModel CaptureLivenessResponseModel::fromJson(const nlohmann::json& object) {
    CaptureLivenessResponseModel answer;
    // The record is built and thrown away, so the "data" object is read only for its checks and
    // the answer gets no data member.
    wire::record<Data>(object, "data");
    answer.readEnvelope(object);
    return answer;
}

CaptureLivenessResponseModel::Data CaptureLivenessResponseModel::Data::fromJson(
    const nlohmann::json& object) {
    Data data;
    wire::readKeys<Data>(object, data,
                         {{"issueDate", wire::Kind::Text}, {"issueLoc", wire::Kind::Text}});
    return data;
}

}  // namespace ekyc
