/*
 * Builds the address and branch catalogue as a tree: provinces hold districts, districts hold
 * wards, and both provinces and districts carry their own branch lists. Each level reads its own
 * text keys first, then its child lists through wire::list of each child type.
 */
#include "ekyc/apis/models/response/province_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

ProvinceResponseModel ProvinceResponseModel::fromJson(const nlohmann::json& object) {
    using R = ProvinceResponseModel;
    R answer;
    // Only three envelope-like keys are read, before "data"; "path" and "requestId" are not read
    // even when present.
    wire::readKeys<R>(object, answer,
                      {{"status", &R::status}, {"code", &R::code}, {"message", &R::message}});
    // Unlike readDataThenEnvelope, "data" comes after the status keys here.
    answer.data = wire::record<Data>(object, "data");
    return answer;
}

ProvinceResponseModel::Data ProvinceResponseModel::Data::fromJson(const nlohmann::json& object) {
    return {wire::list<ProvinceInfos>(object, "provinceInfos")};
}

ProvinceInfos ProvinceInfos::fromJson(const nlohmann::json& object) {
    using R = ProvinceInfos;
    R province;
    wire::readKeys<R>(object, province,
                      {{"provinceName", &R::provinceName},
                       {"provinceCode", &R::provinceCode},
                       {"provinceType", &R::provinceType}});
    // Districts come before branches, and both lists come after the province's own three keys.
    province.districtsInfos = wire::list<DistrictsInfos>(object, "districtsInfos");
    province.branchInfos = wire::list<BranchInfos>(object, "branchInfos");
    return province;
}

DistrictsInfos DistrictsInfos::fromJson(const nlohmann::json& object) {
    using R = DistrictsInfos;
    R district;
    wire::readKeys<R>(object, district,
                      {{"districtName", &R::districtName},
                       {"districtCode", &R::districtCode},
                       {"districtType", &R::districtType}});
    district.wardsInfos = wire::list<WardsInfos>(object, "wardsInfos");
    // These branches are attached to the district, apart from those listed on its province.
    district.branchInfos = wire::list<BranchInfos>(object, "branchInfos");
    return district;
}

WardsInfos WardsInfos::fromJson(const nlohmann::json& object) {
    using R = WardsInfos;
    R ward;
    // Wards are leaves: four text keys and no child lists.
    wire::readKeys<R>(object, ward,
                      {{"wardName", &R::wardName},
                       {"wardCode", &R::wardCode},
                       {"wardType", &R::wardType},
                       {"wardId", &R::wardId}});
    return ward;
}

BranchInfos BranchInfos::fromJson(const nlohmann::json& object) {
    using R = BranchInfos;
    R branch;
    // Used at both levels, with the same four keys wherever the branch sits.
    wire::readKeys<R>(object, branch,
                      {{"branchName", &R::branchName},
                       {"branchCode", &R::branchCode},
                       {"branchType", &R::branchType},
                       {"branchAddress", &R::branchAddress}});
    return branch;
}

}  // namespace ekyc
