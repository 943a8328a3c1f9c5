/*
 * Writes the selection body; "accountNumber" maps to LastThree, so a masked log shows only its
 * last three digits.
 */
#include "ekyc/apis/models/request/select_special_account_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

QString SelectSpecialAccountRequestModel::toJson() const {
    return wire::compactText({{"accountNumber", accountNumber}});
}

}  // namespace ekyc
