#pragma once

#include <QList>
#include <QString>

#include "ekyc/apis/models/response/province_response_model.h"

namespace ekyc {

// Look-ups of addresses and branches in the province catalogue.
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
    // How many levels of an address, from the province down, the catalogue holds one within the
    // other: 0 when it holds no such province, 3 when it holds the ward.
    static int heldLevels(const QList<ProvinceInfos>& provinces, const QString& provinceCode,
                          const QString& districtCode, const QString& wardCode);
    // The first province and district that hold the branch; empty codes when none does.
    static Place branchPlace(const QList<ProvinceInfos>& provinces, const QString& branchCode);
};

}  // namespace ekyc
