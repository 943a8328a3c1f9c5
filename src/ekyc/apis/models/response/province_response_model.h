/*
 * Declares the catalogue tree. ProvinceInfos holds DistrictsInfos, which hold WardsInfos, and
 * BranchInfos appears at both province and district level. ProvinceResponseModel wraps the
 * province list with three status fields.
 */
#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

namespace ekyc {

// A leaf record used by both ProvinceInfos and DistrictsInfos.
struct BranchInfos {
    QString branchName;
    QString branchCode;
    QString branchType;
    QString branchAddress;

    static BranchInfos fromJson(const nlohmann::json& object);
};

// Leaf of the tree; wardId sits beside wardCode.
struct WardsInfos {
    QString wardName;
    QString wardCode;
    QString wardType;
    QString wardId;

    static WardsInfos fromJson(const nlohmann::json& object);
};

struct DistrictsInfos {
    QString districtName;
    QString districtCode;
    QString districtType;
    QList<WardsInfos> wardsInfos;
    // District-level branches, apart from the province's own branchInfos.
    QList<BranchInfos> branchInfos;

    static DistrictsInfos fromJson(const nlohmann::json& object);
};

struct ProvinceInfos {
    QString provinceName;
    QString provinceCode;
    QString provinceType;
    QList<DistrictsInfos> districtsInfos;
    QList<BranchInfos> branchInfos;

    static ProvinceInfos fromJson(const nlohmann::json& object);
};

// The catalogue of provinces, districts, wards and branches. Not an envelope: it has only
// "status", "code", "message" (read first) and "data".
struct ProvinceResponseModel {
    // Holds only the province list; every deeper level hangs off it.
    struct Data {
        QList<ProvinceInfos> provinceInfos;

        static Data fromJson(const nlohmann::json& object);
    };

    QString status;
    QString code;
    QString message;
    Data data;

    static ProvinceResponseModel fromJson(const nlohmann::json& object);
};

}  // namespace ekyc
