#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "ekyc/apis/models/request/four_point_one_request_model.h"
#include "ekyc/apis/models/request/four_point_two_request_model.h"
#include "ekyc/apis/models/response/base_response_model.h"
#include "ekyc/apis/models/response/card_info_response_model.h"
#include "ekyc/apis/models/response/dao_response_model.h"
#include "ekyc/apis/models/response/finish_response_model.h"
#include "ekyc/apis/models/response/lead_info_response_model.h"
#include "ekyc/apis/models/response/province_response_model.h"

namespace ekyc {

// The private endpoints of step four; each follows the endpoint-method rule.
class StepFourApi {
public:
    static constexpr const char* kLeadInfoPath = "user-api/lead-auth/private/api/leadInfo";
    static constexpr const char* kProvinceNotHasBranchPath =
        "user-api/static/province/find-all?hasBranch=false";
    static constexpr const char* kProvinceHasBranchPath =
        "user-api/static/province/find-all?hasBranch=true";
    static constexpr const char* kCardInfoPath = "user-api/lead-auth/private/api/cardInfo";
    // Followed by the percent-encoded referrer code.
    static constexpr const char* kDaoPath = "user-api/lead-auth/private/api/daoInfo?daoNumber=";
    static constexpr const char* kFourPointOnePath =
        "user-api/lead-auth/private/api/additional/information";
    static constexpr const char* kFourPointTwoPath =
        "user-api/lead-auth/private/api/stepFourSubmit";
    static constexpr const char* kRegisterOtpPath = "user-api/lead-auth/private/api/registerOTP";
    // Begins with "/": the URL holds two slashes where the base URL ends.
    static constexpr const char* kConfirmOtpPath = "/user-api/lead-auth/private/api/confirmOTP";

    static QCoro::Task<LeadInfoResponseModel> getLeadInfo();
    // The two catalogue reads do not print their (long) answers.
    static QCoro::Task<ProvinceResponseModel> getProvinceNotHasBranch();
    static QCoro::Task<ProvinceResponseModel> getProvinceHasBranch();
    static QCoro::Task<CardInfoResponseModel> getListCards();
    // Prints "AAAA: " and the referrer's name, masked, on a status 200 answer.
    static QCoro::Task<DAOResponseModel> getDAO(QString daoCode);
    static QCoro::Task<BaseResponseModel> submitFourPointOne(FourPointOneRequestModel request);
    static QCoro::Task<BaseResponseModel> submitFourPointTwo(FourPointTwoRequestModel request);
    // Asks for the signing OTP: a POST without a body.
    static QCoro::Task<BaseResponseModel> registerOTPFinalStep();
    static QCoro::Task<FinishResponseModel> stepFourConfirmOtp(QString sessionToConfirmed,
                                                               QString otp);
};

}  // namespace ekyc
