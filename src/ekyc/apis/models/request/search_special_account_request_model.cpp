/*
 * Writes the search body; under LogMasker "range" and "isPhone" may print, while "suffix" is
 * hidden.
 */
#include "ekyc/apis/models/request/search_special_account_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

QString SearchSpecialAccountRequestModel::toJson() const {
    return wire::compactText({{"range", range}, {"suffix", suffix}, {"isPhone", isPhone}});
}

}  // namespace ekyc
