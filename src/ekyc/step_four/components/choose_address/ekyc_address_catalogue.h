#pragma once

#include <QList>
#include <QString>

#include "ekyc/apis/models/response/province_response_model.h"

namespace ekyc {

// Look-ups of branches in the province catalogue.
class EKycAddressCatalogue {
public:
    // Where a branch stands: the codes of its province and district.
    struct Place {
        QString provinceCode;
        QString districtCode;
    };

    // The address of a branch, looked up in the first matching province and district; "" when
    // not found.
    static QString branchAddress(const QList<ProvinceInfos>& provinces, const QString& provinceCode,
                                 const QString& districtCode, const QString& branchCode);
    // The first province and district that hold the branch; empty codes when none does.
    static Place branchPlace(const QList<ProvinceInfos>& provinces, const QString& branchCode);
};

}  // namespace ekyc
