#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"

namespace ekyc {

QList<EKycSearchableListModel> EKycAddressCatalogue::districts(
    const QList<ProvinceInfos>& provinces, const QString& provinceCode) {
    QList<EKycSearchableListModel> entries;
    for (const ProvinceInfos& province : provinces) {
        if (province.provinceCode != provinceCode) {
            continue;
        }
        for (const DistrictsInfos& district : province.districtsInfos) {
            entries << EKycSearchableListModel(district.districtCode, district.districtName);
        }
    }
    return entries;
}

QList<EKycSearchableListModel> EKycAddressCatalogue::wards(const QList<ProvinceInfos>& provinces,
                                                           const QString& provinceCode,
                                                           const QString& districtCode) {
    QList<EKycSearchableListModel> entries;
    for (const ProvinceInfos& province : provinces) {
        if (province.provinceCode != provinceCode) {
            continue;
        }
        for (const DistrictsInfos& district : province.districtsInfos) {
            if (district.districtCode != districtCode) {
                continue;
            }
            for (const WardsInfos& ward : district.wardsInfos) {
                entries << EKycSearchableListModel(ward.wardCode, ward.wardName);
            }
        }
    }
    return entries;
}

QList<EKycSearchableListModel> EKycAddressCatalogue::branches(const QList<ProvinceInfos>& provinces,
                                                              const QString& provinceCode,
                                                              const QString& districtCode) {
    QList<EKycSearchableListModel> entries;
    for (const ProvinceInfos& province : provinces) {
        if (province.provinceCode != provinceCode) {
            continue;
        }
        for (const DistrictsInfos& district : province.districtsInfos) {
            if (district.districtCode != districtCode) {
                continue;
            }
            for (const BranchInfos& branch : district.branchInfos) {
                entries << EKycSearchableListModel(branch.branchCode, branch.branchName);
            }
        }
    }
    return entries;
}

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

}  // namespace ekyc
