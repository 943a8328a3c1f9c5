#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/step_one_session_data.h"

namespace ekyc {

// Answer of the registration and of the change of phone number. Not an envelope: "status",
// "code", "message" and "data" are all required.
struct StepOneResponseModel {
    struct Data : StepOneSessionData {
        static Data fromJson(const nlohmann::json& object);
    };

    QString status;
    QString code;
    QString message;
    Data data;

    static StepOneResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
