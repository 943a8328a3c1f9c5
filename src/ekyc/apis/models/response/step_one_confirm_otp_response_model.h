#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"
#include "ekyc/apis/models/response/step_one_session_data.h"

namespace ekyc {

// Answer of the public OTP confirmation. "path" is required; the other envelope keys read "".
struct StepOneConfirmOTPResponseModel : BaseResponseModel {
    struct Data : StepOneSessionData {
        qint64 id = 0;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static StepOneConfirmOTPResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
