#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// The referrer found for a referrer code; `name` "" means none was found.
struct DAOResponseModel : BaseResponseModel {
    struct Data {
        QString name;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static DAOResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
