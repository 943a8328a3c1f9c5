#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include "ekyc/apis/models/response/base_response_model.h"

namespace ekyc {

// Answer of the special-account search. All five envelope keys are required.
struct SearchSpecialAccountResponseModel : BaseResponseModel {
    // One number found.
    struct DataItem {
        QString account;
        QString onlineFeeAmount;
        QString offlineFeeAmount;
        QString feeCurrency;
        double vatAmount = 0.0;
        QString vipCode;

        static DataItem fromJson(const nlohmann::json& object);
    };

    // The numbers found, one list per account length (vipN: length N).
    struct Data {
        QList<DataItem> vip3;
        QList<DataItem> vip4;
        QList<DataItem> vip5;
        QList<DataItem> vip6;
        QList<DataItem> vip7;
        QList<DataItem> vip8;
        QList<DataItem> vip9;
        QList<DataItem> vip10;
        QList<DataItem> vip11;
        QList<DataItem> vip12;

        static Data fromJson(const nlohmann::json& object);
    };

    Data data;

    static SearchSpecialAccountResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
