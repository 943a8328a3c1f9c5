/*
 * Writes the page 4.2 body as compact JSON through wire::compactText. Under LogMasker, the flags
 * and "cardRegister", "secretQuestion", "daoCode" and "receiveCardBranchCode" have rules. The
 * answer, e-mail, user name and home-delivery address keys have none and are hidden.
 */
#include "ekyc/apis/models/request/four_point_two_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

// The pairs follow the struct's alphabetical field order. Reordering them changes the body text,
// though not the set of keys.
QString FourPointTwoRequestModel::toJson() const {
    return wire::compactText({{"answerQuestion", answerQuestion},
                              {"cardRegister", cardRegister},
                              {"daoCode", daoCode},
                              {"emailRegisterTiv", emailRegisterTiv},
                              {"isReceiveAtHome", isReceiveAtHome},
                              {"isRegisterCard", isRegisterCard},
                              {"isRegisterCardVirtual", isRegisterCardVirtual},
                              {"receiveAtHomeDetail", receiveAtHomeDetail},
                              {"receiveAtHomeDistrict", receiveAtHomeDistrict},
                              {"receiveAtHomeDistrictCode", receiveAtHomeDistrictCode},
                              {"receiveAtHomeProvince", receiveAtHomeProvince},
                              {"receiveAtHomeProvinceCode", receiveAtHomeProvinceCode},
                              {"receiveAtHomeWards", receiveAtHomeWards},
                              {"receiveAtHomeWardsCode", receiveAtHomeWardsCode},
                              {"receiveCardBranchCode", receiveCardBranchCode},
                              {"secretQuestion", secretQuestion},
                              {"userNameRegisterTiv", userNameRegisterTiv}});
}

}  // namespace ekyc
