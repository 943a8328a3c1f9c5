/*
 * Declares the back-upload answer: an envelope plus a data record of three text fields read from
 * its "data" object.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of the back picture upload.
struct CaptureBackResponseModel : BaseResponseModel {
    struct Data {
        QString issueDate;
        QString issueLoc;
        QString type;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static CaptureBackResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
