/*
 * Reads the registration and phone-change answer as three required status keys followed by a
 * required "data" object that holds the session fields.
 */
#include "ekyc/apis/models/response/step_one_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

using wire::Presence;

StepOneResponseModel StepOneResponseModel::fromJson(const nlohmann::json& object) {
    using R = StepOneResponseModel;
    R answer;
    wire::readKeys<R>(object, answer,
                      {{"status", &R::status, Presence::Required},
                       {"code", &R::code, Presence::Required},
                       {"message", &R::message, Presence::Required}});
    answer.data = wire::record<Data>(object, "data", Presence::Required);
    return answer;
}

StepOneResponseModel::Data StepOneResponseModel::Data::fromJson(const nlohmann::json& object) {
    Data data;
    // Data adds nothing of its own, so the shared reader does all the work.
    read(object, data);
    return data;
}

}  // namespace ekyc
