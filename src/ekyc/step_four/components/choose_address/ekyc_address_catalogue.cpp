/*
 * Looks up codes in the province, district and ward tree and returns the first match at each
 * level. branchAddress walks down to a district and scans its branches. heldLevels counts how deep
 * a chain of codes is found. branchPlace searches every district for a branch.
 */
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"

#include <algorithm>

namespace ekyc {

namespace {

// The first province of that code, none when there is none.
const ProvinceInfos* provinceOf(const QList<ProvinceInfos>& provinces, const QString& code) {
    // The returned pointer points into the caller's list, so it stays valid only while that list
    // is unchanged.
    for (const ProvinceInfos& province : provinces) {
        if (province.provinceCode == code) {
            return &province;
        }
    }
    return nullptr;
}

// A missing province passes through as null, so callers can chain this after provinceOf without
// their own check.
const DistrictsInfos* districtOf(const ProvinceInfos* province, const QString& code) {
    if (!province) {
        return nullptr;
    }
    for (const DistrictsInfos& district : province->districtsInfos) {
        if (district.districtCode == code) {
            return &district;
        }
    }
    return nullptr;
}

}  // namespace

QString EKycAddressCatalogue::branchAddress(const QList<ProvinceInfos>& provinces,
                                            const QString& provinceCode,
                                            const QString& districtCode,
                                            const QString& branchCode) {
    // An unknown province or district gives "" before any branch is scanned.
    const DistrictsInfos* district = districtOf(provinceOf(provinces, provinceCode), districtCode);
    if (!district) {
        return QString();
    }
    for (const BranchInfos& branch : district->branchInfos) {
        if (branch.branchCode == branchCode) {
            return branch.branchAddress;
        }
    }
    return QString();
}

// Example: the province is found but the district is not, which gives 1. The district is found but
// the ward is not, which gives 2.
int EKycAddressCatalogue::heldLevels(const QList<ProvinceInfos>& provinces,
                                     const QString& provinceCode, const QString& districtCode,
                                     const QString& wardCode) {
    const ProvinceInfos* province = provinceOf(provinces, provinceCode);
    if (!province) {
        return 0;
    }
    const DistrictsInfos* district = districtOf(province, districtCode);
    if (!district) {
        return 1;
    }
    // Only the first matching district is searched. A ward held under a later duplicate district
    // is not counted.
    const bool held =
        std::any_of(district->wardsInfos.cbegin(), district->wardsInfos.cend(),
                    [&wardCode](const WardsInfos& ward) { return ward.wardCode == wardCode; });
    return held ? 3 : 2;
}

EKycAddressCatalogue::Place EKycAddressCatalogue::branchPlace(const QList<ProvinceInfos>& provinces,
                                                              const QString& branchCode) {
    // An empty code returns early, so a branch stored with an empty code is never matched.
    if (branchCode.isEmpty()) {
        return {};
    }
    // Searches every province and district in list order and returns the first holder of the
    // branch.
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
