/*
 * Builds the lead record answer: the "data" object first, then the envelope with no key required.
 * Data::fromJson walks 70 keys in one readKeys call. Entries with a member pointer fill that
 * field; the rest carry only a kind and are checked, not kept.
 */
#include "ekyc/apis/models/response/lead_info_response_model.h"

#include "ekyc/apis/json_reading.h"

namespace ekyc {

LeadInfoResponseModel LeadInfoResponseModel::fromJson(const nlohmann::json& object) {
    // Data is read before the envelope, so any exception from reading data leaves before
    // readEnvelope sets any envelope field.
    return readDataThenEnvelope<LeadInfoResponseModel>(object);
}

// One flat record; nested objects are not read here.
LeadInfoResponseModel::Data LeadInfoResponseModel::Data::fromJson(const nlohmann::json& object) {
    using D = Data;
    constexpr auto text = wire::Kind::Text;  // read, type-checked and dropped
    // Starts from the defaults declared in Data, such as secretQuestion and the two booleans that
    // start true, before readKeys reads into it.
    Data data;
    // The kept and dropped keys are interleaved. "phone" and "gender" are kept while "pid",
    // "email", "dob" and "fullName" are only checked. The residential and current address blocks
    // are kept in full. The receive-at-home block is dropped although "isReceiveAtHome" is kept.
    // Of the branch keys, "receiveCardBranchDistrict" and "receiveCardBranchName" are dropped
    // while their neighbours are kept. Most dropped keys are checked as text;
    // "isCanRegisterCardVirtual" is checked as a boolean. The kept booleans are read through their
    // bool members.
    wire::readKeys<D>(object, data,
                      {{"id", text},
                       {"lastStepName", text},
                       {"lastStepCode", text},
                       {"type", &D::type},
                       {"isEtb", text},
                       {"status", text},
                       {"kycStatus", text},
                       {"kycStatusCreateDate", text},
                       {"kss1Status", text},
                       {"kss2Status", text},
                       {"phone", &D::phone},
                       {"pid", text},
                       {"email", text},
                       {"dob", text},
                       {"gender", &D::gender},
                       {"fullName", text},
                       {"residentialAddress", &D::residentialAddress},
                       {"residentialWard", &D::residentialWard},
                       {"residentialWardCode", &D::residentialWardCode},
                       {"residentialDistrict", &D::residentialDistrict},
                       {"residentialDistrictCode", &D::residentialDistrictCode},
                       {"residentialProvince", &D::residentialProvince},
                       {"residentialProvinceCode", &D::residentialProvinceCode},
                       {"currentAddress", &D::currentAddress},
                       {"currentWard", &D::currentWard},
                       {"currentWardCode", &D::currentWardCode},
                       {"currentDistrict", &D::currentDistrict},
                       {"currentDistrictCode", &D::currentDistrictCode},
                       {"currentProvince", &D::currentProvince},
                       {"currentProvinceCode", &D::currentProvinceCode},
                       {"createdDate", text},
                       {"updatedDate", text},
                       {"accountNumber", &D::accountNumber},
                       {"caStatus", text},
                       {"alCode", text},
                       {"receiveAtHomeProvince", text},
                       {"receiveAtHomeProvinceCode", text},
                       {"receiveAtHomeDistrict", text},
                       {"receiveAtHomeDistrictCode", text},
                       {"receiveAtHomeWards", text},
                       {"receiveAtHomeWardsCode", text},
                       {"receiveAtHomeDetail", text},
                       {"receiveCardBranchCode", &D::receiveCardBranchCode},
                       {"isRegisterCard", &D::isRegisterCard},
                       {"isReceiveAtHome", &D::isReceiveAtHome},
                       {"cardRegister", &D::cardRegister},
                       {"userNameRegisterTiv", &D::userNameRegisterTiv},
                       {"emailRegisterTiv", &D::emailRegisterTiv},
                       {"daoCode", &D::daoCode},
                       {"introducer", text},
                       {"secretQuestion", &D::secretQuestion},
                       {"answerQuestion", &D::answerQuestion},
                       {"isQemEmailExist", text},
                       {"isQemUserNamelExist", &D::isQemUserNamelExist},
                       {"isCanRegisterCardVirtual", wire::Kind::Boolean},
                       {"nameInCard", &D::nameInCard},
                       {"isRegisterCardVirtual", &D::isRegisterCardVirtual},
                       {"onlineFeeAmount", &D::onlineFeeAmount},
                       {"feeCurrency", &D::feeCurrency},
                       {"uses", &D::uses},
                       {"receiveCardBranchProvince", &D::receiveCardBranchProvince},
                       {"receiveCardBranchProvinceCode", &D::receiveCardBranchProvinceCode},
                       {"receiveCardBranchDistrict", text},
                       {"receiveCardBranchDistrictCode", &D::receiveCardBranchDistrictCode},
                       {"receiveCardBranchName", text},
                       {"receiveCardBranchAddress", &D::receiveCardBranchAddress},
                       {"companyCif", text},
                       {"isUseCurAddress", &D::isUseCurAddress},
                       {"pidIssueDate", text},
                       {"pidIssueLoc", text}});
    // Holds the fields read so far over the declared defaults.
    return data;
}

}  // namespace ekyc
