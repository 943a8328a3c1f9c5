/*
 * Writes the first-step body; under LogMasker "phone" and "pid" keep their last three digits and
 * "partnerCode" is hidden.
 */
#include "ekyc/apis/models/request/step_one_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

QString StepOneRequestModel::toJson() const {
    return wire::compactText(
        {{"phone", phone}, {"pid", pid}, {"channel", channel}, {"partnerCode", partnerCode}});
}

}  // namespace ekyc
