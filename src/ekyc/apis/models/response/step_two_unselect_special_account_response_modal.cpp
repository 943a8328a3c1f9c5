/*
 * Builds the answer to declining a special account number by reading only the shared envelope
 * fields from the JSON object.
 */
#include "ekyc/apis/models/response/step_two_unselect_special_account_response_modal.h"

namespace ekyc {

StepTwoUnSelectSpecialAccountResponseModal StepTwoUnSelectSpecialAccountResponseModal::fromJson(
    const nlohmann::json& object) {
    StepTwoUnSelectSpecialAccountResponseModal answer;
    answer.readEnvelope(object);
    return answer;
}

}  // namespace ekyc
