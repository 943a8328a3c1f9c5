#pragma once

#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of the face video upload: the envelope. Its data object is read ("issueDate" and
// "issueLoc" as text) and nothing of it is kept.
struct CaptureLivenessResponseModel : BaseResponseModel {
    struct Data {
        static Data fromJson(const nlohmann::json& object);
    };

    static CaptureLivenessResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
