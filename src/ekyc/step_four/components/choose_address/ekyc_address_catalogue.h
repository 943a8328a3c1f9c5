#pragma once

#include <QList>
#include <QString>

#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

namespace ekyc {

// The picker entries of each level of the province catalogue, in catalogue order. A level
// whose parent codes match nothing has no entries.
class EKycAddressCatalogue {
public:
    static QList<EKycSearchableListModel> districts(const QList<ProvinceInfos>& provinces,
                                                    const QString& provinceCode);
    static QList<EKycSearchableListModel> wards(const QList<ProvinceInfos>& provinces,
                                                const QString& provinceCode,
                                                const QString& districtCode);
    static QList<EKycSearchableListModel> branches(const QList<ProvinceInfos>& provinces,
                                                   const QString& provinceCode,
                                                   const QString& districtCode);
    // The address of a branch, looked up in the first matching province and district; "" when
    // not found.
    static QString branchAddress(const QList<ProvinceInfos>& provinces, const QString& provinceCode,
                                 const QString& districtCode, const QString& branchCode);
};

}  // namespace ekyc
