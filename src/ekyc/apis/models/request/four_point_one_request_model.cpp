/*
 * Writes the page 4.1 body as compact JSON through wire::compactText, one key per field. If this
 * body is logged through LogMasker, most of its keys are absent from the rule table and are
 * hidden, such as "gender", "isUSCitizen" and the residential and current address codes. Only
 * "uses" (a Code) and "isUseCurAddress" (a Flag) may print.
 */
#include "ekyc/apis/models/request/four_point_one_request_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

// The residential address alternates each name with its code, while the current address lists all
// three names before the codes, matching the field order in the header.
QString FourPointOneRequestModel::toJson() const {
    return wire::compactText({{"gender", gender},
                              {"isUSCitizen", isUSCitizen},
                              {"residentialProvince", residentialProvince},
                              {"residentialProvinceCode", residentialProvinceCode},
                              {"residentialDistrict", residentialDistrict},
                              {"residentialDistrictCode", residentialDistrictCode},
                              {"residentialWard", residentialWard},
                              {"residentialWardCode", residentialWardCode},
                              {"residentialAddress", residentialAddress},
                              {"isUseCurAddress", isUseCurAddress},
                              {"currentProvince", currentProvince},
                              {"currentDistrict", currentDistrict},
                              {"currentWard", currentWard},
                              {"currentProvinceCode", currentProvinceCode},
                              {"currentDistrictCode", currentDistrictCode},
                              {"currentWardCode", currentWardCode},
                              {"currentAddress", currentAddress},
                              {"uses", uses}});
}

}  // namespace ekyc
