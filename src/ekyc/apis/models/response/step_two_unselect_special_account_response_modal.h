#pragma once

#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of declining a special account number: the bare envelope.
struct StepTwoUnSelectSpecialAccountResponseModal : BaseResponseModel {
    static StepTwoUnSelectSpecialAccountResponseModal fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
