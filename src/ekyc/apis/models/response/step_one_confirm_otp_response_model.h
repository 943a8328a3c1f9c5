#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of the public OTP confirmation. "path" is required; the other envelope keys read "".
struct StepOneConfirmOTPResponseModel : BaseResponseModel {
    struct Data {
        qint64 id = 0;
        QString jwt;
        QString sessionToConfirmed;
        QString phoneInput;
        QString phoneDB;
        QString phoneT24;
        QString lastStep;
        QString type;
        bool showData = false;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static StepOneConfirmOTPResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
