#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of the front picture upload: the service's reading of the card.
struct CaptureFrontResponseModel : BaseResponseModel {
    // Reads 23 keys of the data object and keeps these six.
    struct Data {
        QString pid;
        QString name;
        QString dob;
        QString doe;
        QString address;
        QString message;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static CaptureFrontResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
