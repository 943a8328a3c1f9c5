/*
 * Builds the public OTP confirmation answer: its data's "id", then the session fields it shares
 * with StepOneResponseModel.
 */
#include "ekyc/apis/models/response/step_one_confirm_otp_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

StepOneConfirmOTPResponseModel StepOneConfirmOTPResponseModel::fromJson(
    const nlohmann::json& object) {
    return readDataThenEnvelope<StepOneConfirmOTPResponseModel>(object, {"path"});
}

StepOneConfirmOTPResponseModel::Data StepOneConfirmOTPResponseModel::Data::fromJson(
    const nlohmann::json& object) {
    Data data;
    wire::readKeys<Data>(object, data, {{"id", &Data::id}});
    // Fills the inherited StepOneSessionData part of data after "id".
    read(object, data);
    return data;
}

}  // namespace ekyc
