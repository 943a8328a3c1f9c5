#pragma once

#include <QString>

namespace ekyc {

// Body of the services and cards (page 4.2); keys in alphabetical order.
struct FourPointTwoRequestModel {
    QString answerQuestion;
    QString cardRegister;
    QString daoCode;
    QString emailRegisterTiv;
    bool isReceiveAtHome = false;
    bool isRegisterCard = false;
    bool isRegisterCardVirtual = false;
    QString receiveAtHomeDetail;
    QString receiveAtHomeDistrict;
    QString receiveAtHomeDistrictCode;
    QString receiveAtHomeProvince;
    QString receiveAtHomeProvinceCode;
    QString receiveAtHomeWards;
    QString receiveAtHomeWardsCode;
    QString receiveCardBranchCode;
    QString secretQuestion;
    QString userNameRegisterTiv;

    // Compact JSON text, keys in the order above, Vietnamese letters unescaped.
    QString toJson() const;
};

}  // namespace ekyc
