/*
 * Declares the account-selection answer: an envelope plus a data record of the chosen number, its
 * id and status, its dates and "alCode".
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of the selection of an account number.
struct SelectAccountResponseModel : BaseResponseModel {
    struct Data {
        // Zero until read from "id".
        qint64 id = 0;
        QString accountNumber;
        QString status;
        QString createdDate;
        QString updatedDate;
        QString alCode;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static SelectAccountResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
