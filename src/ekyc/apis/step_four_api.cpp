/*
 * Wraps the step-four endpoints. Each method pairs one path constant with a read through getRecord
 * or getRecordUnprinted, or with a write through postRecord that carries a request model's JSON or
 * no body. Most methods hand back the helper's task unchanged. getDAO alone awaits the answer, so
 * that it can log a line before returning it.
 */
#include "ekyc/apis/step_four_api.h"

#include <QUrl>

#include "ekyc/apis/endpoint_rule.h"
#include "ekyc/apis/log_masker.h"
#include "ekyc/apis/models/request/step_four_otp_confirm_request_model.h"
#include "platform/log/debug_log.h"

namespace ekyc {

QCoro::Task<LeadInfoResponseModel> StepFourApi::getLeadInfo() {
    return getRecord<LeadInfoResponseModel>(QString::fromLatin1(kLeadInfoPath));
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceNotHasBranch() {
    return getRecordUnprinted<ProvinceResponseModel>(
        QString::fromLatin1(kProvinceNotHasBranchPath));
}

QCoro::Task<ProvinceResponseModel> StepFourApi::getProvinceHasBranch() {
    return getRecordUnprinted<ProvinceResponseModel>(QString::fromLatin1(kProvinceHasBranchPath));
}

QCoro::Task<CardInfoResponseModel> StepFourApi::getListCards() {
    return getRecord<CardInfoResponseModel>(QString::fromLatin1(kCardInfoPath));
}

// With percent-encoding, a code such as "A&B" reaches the server as daoNumber=A%26B.
QCoro::Task<DAOResponseModel> StepFourApi::getDAO(QString daoCode) {
    // Encoded, so that a code holding "&" or "#" stays one query value.
    const QString path =
        QString::fromLatin1(kDaoPath) + QString::fromLatin1(QUrl::toPercentEncoding(daoCode));
    // Suspends until the record arrives. The log line below runs only once getRecord has produced
    // a record.
    const DAOResponseModel answer = co_await getRecord<DAOResponseModel>(path);
    // The referrer is a person: the line tells that one was found, not who.
    const QString name =
        answer.data.name.isEmpty() ? QString() : QString::fromLatin1(LogMasker::kMask);
    platform::DebugLog::print(QStringLiteral("AAAA: ") + name);
    co_return answer;
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointOne(FourPointOneRequestModel request) {
    return postRecord<BaseResponseModel>(QString::fromLatin1(kFourPointOnePath), request.toJson());
}

QCoro::Task<BaseResponseModel> StepFourApi::submitFourPointTwo(FourPointTwoRequestModel request) {
    return postRecord<BaseResponseModel>(QString::fromLatin1(kFourPointTwoPath), request.toJson());
}

QCoro::Task<BaseResponseModel> StepFourApi::registerOTPFinalStep() {
    return postRecord<BaseResponseModel>(QString::fromLatin1(kRegisterOtpPath));
}

QCoro::Task<FinishResponseModel> StepFourApi::stepFourConfirmOtp(QString sessionToConfirmed,
                                                                 QString otp) {
    // The body holds only the session to confirm and the typed code.
    const StepFourOTPConfirmRequestModel request{sessionToConfirmed, otp};
    return postRecord<FinishResponseModel>(QString::fromLatin1(kConfirmOtpPath), request.toJson());
}

}  // namespace ekyc
