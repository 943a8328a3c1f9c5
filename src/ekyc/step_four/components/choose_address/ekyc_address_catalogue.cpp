#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"

namespace ekyc {

QString EKycAddressCatalogue::branchAddress(const QList<ProvinceInfos>& provinces,
                                            const QString& provinceCode,
                                            const QString& districtCode,
                                            const QString& branchCode) {
    for (const ProvinceInfos& province : provinces) {
        if (province.provinceCode != provinceCode) {
            continue;
        }
        for (const DistrictsInfos& district : province.districtsInfos) {
            if (district.districtCode != districtCode) {
                continue;
            }
            for (const BranchInfos& branch : district.branchInfos) {
                if (branch.branchCode == branchCode) {
                    return branch.branchAddress;
                }
            }
            return QString();
        }
        return QString();
    }
    return QString();
}

EKycAddressCatalogue::Place EKycAddressCatalogue::branchPlace(const QList<ProvinceInfos>& provinces,
                                                              const QString& branchCode) {
    if (branchCode.isEmpty()) {
        return {};
    }
    for (const ProvinceInfos& province : provinces) {
        for (const DistrictsInfos& district : province.districtsInfos) {
            for (const BranchInfos& branch : district.branchInfos) {
                if (branch.branchCode == branchCode) {
                    return {province.provinceCode, district.districtCode};
                }
            }
        }
    }
    return {};
}

}  // namespace ekyc
