/*
 * Posts the three account-number choices of step two: a search with the caller's request model, a
 * pick that wraps one account number into a request body, and a decline that posts no body and
 * reads back only the envelope.
 */
#include "ekyc/apis/step_two_api.h"

#include "ekyc/apis/endpoint_rule.h"
#include "ekyc/apis/models/request/select_special_account_request_model.h"

namespace ekyc {

QCoro::Task<SearchSpecialAccountResponseModel> StepTwoApi::searchSpecialAccount(
    SearchSpecialAccountRequestModel request) {
    return postRecord<SearchSpecialAccountResponseModel>(QString::fromLatin1(kSearchPath),
                                                         request.toJson());
}

QCoro::Task<SelectAccountResponseModel> StepTwoApi::selectSpecialAccount(QString accountNumber) {
    // The request model's only field is the chosen number.
    const SelectSpecialAccountRequestModel request{accountNumber};
    return postRecord<SelectAccountResponseModel>(QString::fromLatin1(kSelectPath),
                                                  request.toJson());
}

QCoro::Task<StepTwoUnSelectSpecialAccountResponseModal> StepTwoApi::uselectedSpecialAccount() {
    return postRecord<StepTwoUnSelectSpecialAccountResponseModal>(
        QString::fromLatin1(kUnselectPath));
}

}  // namespace ekyc
