#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "ekyc/apis/models/request/search_special_account_request_model.h"
#include "ekyc/apis/models/response/search_special_account_response_model.h"
#include "ekyc/apis/models/response/select_account_response_model.h"
#include "ekyc/apis/models/response/step_two_unselect_special_account_response_modal.h"

namespace ekyc {

// The private account-number endpoints of step two; each follows the endpoint-method rule.
class StepTwoApi {
public:
    static constexpr const char* kSearchPath =
        "user-api/lead-auth/private/api/search/special-account";
    static constexpr const char* kSelectPath =
        "user-api/lead-auth/private/api/select/special-account";
    static constexpr const char* kUnselectPath =
        "user-api/lead-auth/private/api/un-selected/special-account";

    static QCoro::Task<SearchSpecialAccountResponseModel> searchSpecialAccount(
        SearchSpecialAccountRequestModel request);
    static QCoro::Task<SelectAccountResponseModel> selectSpecialAccount(QString accountNumber);
    // Declines the special number: a POST without a body.
    static QCoro::Task<StepTwoUnSelectSpecialAccountResponseModal> uselectedSpecialAccount();
};

}  // namespace ekyc
