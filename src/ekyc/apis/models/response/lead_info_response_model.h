/*
 * Declares the lead record answer: an envelope plus a flat Data of 38 kept fields, mostly address
 * and card-delivery text, with five booleans.
 */
#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// The application record (the lead) as the service holds it.
struct LeadInfoResponseModel : BaseResponseModel {
    // Reads 70 keys of the data object and keeps these 38, in the same order.
    struct Data {
        QString type;
        QString phone;
        QString gender;
        // Residential block: the address text plus ward, district and province, each name with its
        // code beside it.
        QString residentialAddress;
        QString residentialWard;
        QString residentialWardCode;
        QString residentialDistrict;
        QString residentialDistrictCode;
        QString residentialProvince;
        QString residentialProvinceCode;
        // Current-address block, the same shape as the residential one.
        QString currentAddress;
        QString currentWard;
        QString currentWardCode;
        QString currentDistrict;
        QString currentDistrictCode;
        QString currentProvince;
        QString currentProvinceCode;
        QString accountNumber;
        // The card-branch fields are split: this code here, and the province, district code and
        // address further down.
        QString receiveCardBranchCode;
        bool isRegisterCard = false;
        // Starts true, as isRegisterCardVirtual does; the other three booleans start false.
        bool isReceiveAtHome = true;
        QString cardRegister;
        QString userNameRegisterTiv;
        QString emailRegisterTiv;
        QString daoCode;
        // Starts as "SQM" rather than empty before reading.
        QString secretQuestion = QStringLiteral("SQM");
        QString answerQuestion;
        bool isQemUserNamelExist = false;
        QString nameInCard;
        bool isRegisterCardVirtual = true;
        QString onlineFeeAmount;
        QString feeCurrency;
        QString uses;
        QString receiveCardBranchProvince;
        QString receiveCardBranchProvinceCode;
        QString receiveCardBranchDistrictCode;
        QString receiveCardBranchAddress;
        bool isUseCurAddress = false;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static LeadInfoResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
