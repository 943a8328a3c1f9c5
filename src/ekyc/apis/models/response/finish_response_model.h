#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// The final record of the opened account, the answer of the private OTP confirmation. Every
// envelope key, "path" included, reads "" when absent or null: an answer without "path" still
// reaches the success page.
struct FinishResponseModel : BaseResponseModel {
    struct Data {
        QString code;
        QString message;
        QString status;
        QString cif;
        QString accountNumber;
        QString debitCardNumber;
        QString razUserName;
        QString razReason;
        QString fee;
        QString registerFATCAStatus;
        QString updateCifStatus;
        QString razStatus;
        QString van;
        QString holdStatus;
        QString timeOfHolding;
        QString accountNumberTransactionId;
        QString sessionId;
        QString fullName;
        QString cardName;
        QString addressBranch;
        QString addressReceiveCard;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static FinishResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
