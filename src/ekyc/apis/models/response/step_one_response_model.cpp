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
    wire::readKeys<Data>(object, data,
                         {{"jwt", &Data::jwt},
                          {"sessionToConfirmed", &Data::sessionToConfirmed},
                          {"phoneInput", &Data::phoneInput},
                          {"phoneDB", &Data::phoneDB},
                          {"phoneT24", &Data::phoneT24},
                          {"lastStep", &Data::lastStep},
                          {"type", &Data::type},
                          {"showData", &Data::showData}});
    return data;
}

}  // namespace ekyc
