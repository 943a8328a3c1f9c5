/*
 * Holds step four's state: the lead record, two province catalogues, the 4.1 and 4.2 request
 * records with their loaded copies, card answers, referrer lookup and error flags, plus loading
 * flags. The setters store a value and notify listeners. A load fetches the record and both
 * catalogues and rebuilds the requests only when all answers hold provinces. Each submit first
 * guards against a running submit, then loads if needed, then validates and sends, setting error
 * flags and emitting refused when validation fails. The final step charges and settles a
 * signing-OTP request with the OTP notifier and opens the OTP page on success.
 */
#include "ekyc/step_four/ekyc_step_four_notifier.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include "ekyc/apis/step_four_api.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/step_four/four_point_checks.h"
#include "ekyc/step_four/four_point_records.h"
#include "platform/async/unawaited.h"
#include "platform/log/debug_log.h"
#include "platform/ui/alert_dialog_page.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kSuccess = QStringLiteral("SUCCESS");
const QString kIncompleteMessage = QStringLiteral("Vui lòng nhập đầy đủ thông tin");
const QString kCheckAgainMessage = QStringLiteral("Vui lòng kiểm tra lại thông tin đã nhập");

// The customer hears once that the page could not load: the service's own message, which the
// client has shown, or the generic one.
void reportUnusable(const ProvinceResponseModel& answer) {
    const QString why = QStringLiteral("The catalogue answered \"%1\" with %2 provinces")
                            .arg(answer.status)
                            .arg(answer.data.provinceInfos.size());
    // A FAIL status with its own message is only logged; every other unusable answer goes to
    // ServiceErrorHandler.
    if (answer.status == QLatin1String("FAIL") && !answer.message.isEmpty()) {
        platform::DebugLog::print(why);
        return;
    }
    ServiceErrorHandler::reportUnusableAnswer(why);
}

}  // namespace

// Returns a pointer into the stored optional, or null before the first successful load.
FourPointOneRequestModel* EKycStepFourNotifier::fourPointOneRequestModel() {
    return fourPointOneRequestModel_ ? &*fourPointOneRequestModel_ : nullptr;
}

FourPointTwoRequestModel* EKycStepFourNotifier::fourPointTwoRequestModel() {
    return fourPointTwoRequestModel_ ? &*fourPointTwoRequestModel_ : nullptr;
}

LeadInfoResponseModel* EKycStepFourNotifier::leadInfoResponseModel() {
    return leadInfoResponseModel_ ? &*leadInfoResponseModel_ : nullptr;
}

void EKycStepFourNotifier::setIsLoading(bool value) {
    isLoading_ = value;
    notifyListeners();
}

void EKycStepFourNotifier::setUsePermantAddressAsCurrentAddress(bool value) {
    usePermantAddressAsCurrentAddress_ = value;
    notifyListeners();
}

void EKycStepFourNotifier::setSelectedUsesIndex(int value) {
    selectedUsesIndex_ = value;
    notifyListeners();
}

void EKycStepFourNotifier::setShouldEnableUserNameRegisterTiv(bool value) {
    shouldEnableUserNameRegisterTiv_ = value;
    notifyListeners();
}

// The card answers are applied to the 4.2 request before listeners run, so they see the updated
// request.
void EKycStepFourNotifier::setOpenVelorCard(int value) {
    openVelorCard_ = value;
    applyCardAnswers();
    notifyListeners();
}

void EKycStepFourNotifier::setOpenVirtualCard(int value) {
    openVirtualCard_ = value;
    applyCardAnswers();
    notifyListeners();
}

// Clears the card error rather than setting it.
void EKycStepFourNotifier::setErrCardRegister() {
    errCardRegister_.clear();
    notifyListeners();
}

void EKycStepFourNotifier::setErrorVirtualCard() {
    errorVirtualCard_.clear();
    notifyListeners();
}

void EKycStepFourNotifier::setResidentalFourPointOneAddressError(bool value) {
    residentalFourPointOneAddressError_ = value;
    notifyListeners();
}

void EKycStepFourNotifier::setCurrentFourPointOneAddressError(bool value) {
    currentFourPointOneAddressError_ = value;
    notifyListeners();
}

// These three setters always set their flag to false.
void EKycStepFourNotifier::setCurrentFourPointOneCityError() {
    currentFourPointOneCityError_ = false;
    notifyListeners();
}

void EKycStepFourNotifier::setCurrentFourPointOneDistrictError() {
    currentFourPointOneDistrictError_ = false;
    notifyListeners();
}

void EKycStepFourNotifier::setCurrentFourPointOneWardError() {
    currentFourPointOneWardError_ = false;
    notifyListeners();
}

void EKycStepFourNotifier::setIsReceiveAtCurrentAddressAddressError(bool value) {
    isReceiveAtCurrentAddressAddressError_ = value;
    notifyListeners();
}

QCoro::Task<> EKycStepFourNotifier::loadLeadInfo() {
    // A load already out brings the same record: this one ends with it.
    if (isLoadingLeadInfo_) {
        co_await qCoro(this, &EKycStepFourNotifier::leadInfoLoadEnded);
        co_return;
    }
    isLoadingLeadInfo_ = true;
    QPointer<EKycStepFourNotifier> self(this);
    // attempt gives no value when the call failed. An empty result or a false one both count as a
    // failed load.
    const auto landed = co_await ServiceErrorHandler::attempt(fetchLeadInfo());
    if (self) {
        isLoadingLeadInfo_ = false;
        // isLeadInfoLoaded_ is not reset here, so an older record stays in use while needsLoad
        // still asks for a retry.
        isLoadFailed_ = !landed.value_or(false);
        emit leadInfoLoadEnded();
    }
}

// True before the first successful load and after any failed one.
bool EKycStepFourNotifier::needsLoad() const {
    return !isLeadInfoLoaded_ || isLoadFailed_;
}

QCoro::Task<bool> EKycStepFourNotifier::fetchLeadInfo() {
    QPointer<EKycStepFourNotifier> self(this);
    auto record = co_await StepFourApi::getLeadInfo();
    const ProvinceResponseModel catalogue = co_await StepFourApi::getProvinceNotHasBranch();
    const ProvinceResponseModel branches = co_await StepFourApi::getProvinceHasBranch();
    // The destruction check runs once after all three calls, and nothing is stored if the holder
    // is gone.
    if (!self) {
        co_return false;
    }
    // If either catalogue holds no provinces, the load fails before any request record or stored
    // catalogue is touched.
    for (const ProvinceResponseModel* answer : {&catalogue, &branches}) {
        if (!FourPointRecords::holdsProvinces(*answer)) {
            reportUnusable(*answer);
            co_return false;
        }
    }
    // The requests change only once everything they are checked against has come.
    provinceInfos_ = catalogue.data.provinceInfos;
    branchProvinceInfos_ = branches.data.provinceInfos;
    // Another registration in the same run may bring another customer's record.
    const bool sameLead =
        leadInfoResponseModel_ && leadInfoResponseModel_->data.phone == record.data.phone;
    leadInfoResponseModel_ = std::move(record);
    const LeadInfoResponseModel::Data& d = leadInfoResponseModel_->data;
    // The catalogues are stored first because makeRequestRecords builds its records against them.
    makeRequestRecords(d, sameLead);
    // This setter also notifies, before isLeadInfoLoaded_ is set, so that notification still sees
    // the earlier load state.
    setShouldEnableUserNameRegisterTiv(FourPointRecords::isLoginNameEditable(d));
    isLeadInfoLoaded_ = true;
    // Counts successful loads.
    ++loadCount_;
    notifyListeners();
    co_return true;
}

// Builds fresh 4.1 and 4.2 records from the lead data. For the same lead, keepAnswers is given the
// new record, the current record and the record as last loaded. All four records are always
// assigned together here, which is why the check on the 4.1 pair also covers the 4.2 pair.
void EKycStepFourNotifier::makeRequestRecords(const LeadInfoResponseModel::Data& d, bool sameLead) {
    const FourPointRecords::Catalogues catalogues{provinceInfos_, branchProvinceInfos_};
    FourPointOneRequestModel one = FourPointRecords::fourPointOneFrom(d, catalogues);
    FourPointTwoRequestModel two = FourPointRecords::fourPointTwoFrom(d, catalogues);
    if (sameLead && fourPointOneRequestModel_ && loadedFourPointOne_) {
        FourPointRecords::keepAnswers(one, *fourPointOneRequestModel_, *loadedFourPointOne_);
        FourPointRecords::keepAnswers(two, *fourPointTwoRequestModel_, *loadedFourPointTwo_);
    }
    // The loaded copies are built again from the data rather than taken from one and two, which
    // keepAnswers may have changed. They are the baseline for the next reload.
    loadedFourPointOne_ = FourPointRecords::fourPointOneFrom(d, catalogues);
    loadedFourPointTwo_ = FourPointRecords::fourPointTwoFrom(d, catalogues);

    // What page 4.1 shows from the holder itself.
    one.isUseCurAddress = usePermantAddressAsCurrentAddress_;
    // Assigned without notifying; fetchLeadInfo notifies after the records are in place.
    selectedUsesIndex_ = FourPointRecords::usesIndex(one.uses);
    fourPointOneRequestModel_ = one;
    fourPointTwoRequestModel_ = two;
    // Cards not on offer are dropped before the card answers are applied to what remains.
    dropCardNotOnOffer();
    applyCardAnswers();
    // The referrer field starts with the code the request sends.
    setDaoCodeInput(two.daoCode);
}

void EKycStepFourNotifier::dropCardNotOnOffer() {
    if (fourPointTwoRequestModel_) {
        FourPointRecords::dropCardNotOnOffer(*fourPointTwoRequestModel_, listCards_);
    }
}

void EKycStepFourNotifier::applyCardAnswers() {
    if (fourPointTwoRequestModel_) {
        FourPointRecords::applyCardAnswers(*fourPointTwoRequestModel_,
                                           {openVelorCard_, openVirtualCard_}, listCards_);
    }
}

// Toggles the flag and mirrors it into the 4.1 record when there is one.
void EKycStepFourNotifier::checkUsePermantAddressAsCurrentAddress() {
    const bool use = !usePermantAddressAsCurrentAddress_;
    setUsePermantAddressAsCurrentAddress(use);
    if (fourPointOneRequestModel_) {
        fourPointOneRequestModel_->isUseCurAddress = use;
    }
}

bool EKycStepFourNotifier::validateFourPointOne() const {
    return fourPointOneRequestModel_ &&
           FourPointChecks::isFourPointOneComplete(*fourPointOneRequestModel_);
}

// `checked` is fourPointOneChecked_ or fourPointTwoChecked_; once set, the page marks missing
// fields.
void EKycStepFourNotifier::refuse(bool& checked) {
    checked = true;
    notifyListeners();
    emit refused();
}

QCoro::Task<> EKycStepFourNotifier::submitFourPointOne(platform::BuildContext context) {
    // A second press while the first is out would send the form twice.
    if (isLoading_) {
        co_return;
    }
    // Nothing to check before the record has come: the press asks for it again.
    if (needsLoad()) {
        co_await loadLeadInfo();
        co_return;
    }
    if (!validateFourPointOne()) {
        // Safe to dereference: a load without failure always set both request records.
        const FourPointOneRequestModel& r = *fourPointOneRequestModel_;
        // The street flags are set without notifying; refuse notifies right after.
        residentalFourPointOneAddressError_ =
            FourPointChecks::isStreetMissing(r.residentialAddress);
        currentFourPointOneAddressError_ =
            !r.isUseCurAddress && FourPointChecks::isStreetMissing(r.currentAddress);
        ToastHelper::showError(kIncompleteMessage);
        refuse(fourPointOneChecked_);
        co_return;
    }
    setIsLoading(true);
    QPointer<EKycStepFourNotifier> self(this);
    const auto answer = co_await ServiceErrorHandler::attempt(
        StepFourApi::submitFourPointOne(*fourPointOneRequestModel_));
    if (!self) {
        co_return;
    }
    // Page 4.2 opens only on a SUCCESS status while the calling page is mounted. isLoading_ is
    // cleared whatever the outcome.
    if (answer && answer->status == kSuccess && context.mounted()) {
        context.navigator()->push(new EKycStepFourPointTwo());
    }
    setIsLoading(false);
}

QCoro::Task<> EKycStepFourNotifier::getListCards() {
    QPointer<EKycStepFourNotifier> self(this);
    const auto answer = co_await ServiceErrorHandler::attempt(StepFourApi::getListCards());
    if (!self || !answer) {
        co_return;
    }
    // With no answer the previous list is kept unchanged.
    listCards_ = answer->data.lstCard;
    // takeOffers is told whether the debit card is declined.
    if (fourPointTwoRequestModel_) {
        FourPointRecords::takeOffers(*fourPointTwoRequestModel_, listCards_, isDebitCardDeclined());
    }
    // Only the no-offer error is cleared by a non-empty list; any other card error stays.
    if (!listCards_.isEmpty() && FourPointChecks::isNoOfferError(errCardRegister_)) {
        errCardRegister_.clear();
    }
    notifyListeners();
}

// An empty error string means valid. With no record, an empty name is checked.
bool EKycStepFourNotifier::validateUsernameTIV() {
    const QString name =
        fourPointTwoRequestModel_ ? fourPointTwoRequestModel_->userNameRegisterTiv : QString();
    usernameError_ = FourPointChecks::usernameError(name);
    notifyListeners();
    return usernameError_.isEmpty();
}

bool EKycStepFourNotifier::isEmailValid(const QString& email) {
    return FourPointChecks::isEmailValid(email);
}

// An unchanged code returns early and keeps any lookup result. A new code discards the previous
// name, error and looked-up code, and is mirrored into the request.
void EKycStepFourNotifier::setDaoCodeInput(const QString& code) {
    if (code == daoCodeInput_) {
        return;
    }
    daoCodeInput_ = code;
    daoName_.clear();
    daoError_.clear();
    daoLookedUp_.clear();
    if (fourPointTwoRequestModel_) {
        fourPointTwoRequestModel_->daoCode = code;
    }
    notifyListeners();
}

// True when the code qualifies for a lookup and this exact code has not been answered yet.
bool EKycStepFourNotifier::isDaoLookupNeeded() const {
    return FourPointChecks::isReferrerLookedUp(daoCodeInput_) && daoLookedUp_ != daoCodeInput_;
}

QCoro::Task<> EKycStepFourNotifier::getDAO(QString code) {
    setDaoCodeInput(code);
    // A code that does not qualify is only stored and notified; no call goes out.
    if (FourPointChecks::isReferrerLookedUp(code)) {
        QPointer<EKycStepFourNotifier> self(this);
        const auto answer = co_await ServiceErrorHandler::attempt(StepFourApi::getDAO(code));
        // An answer for a code the field no longer shows is of no use.
        if (!self || !answer || code != daoCodeInput_) {
            co_return;
        }
        daoName_ = answer->data.name;
        daoError_ = FourPointChecks::referrerError(daoName_);
        // Recorded only when an answer arrives, so a failed lookup leaves isDaoLookupNeeded true
        // and the next submit tries again.
        daoLookedUp_ = code;
    }
    notifyListeners();
}

bool EKycStepFourNotifier::validateFourPointTwo(const platform::BuildContext& context) {
    // Without a record, a default-constructed one is checked.
    const FourPointTwoRequestModel r =
        fourPointTwoRequestModel_ ? *fourPointTwoRequestModel_ : FourPointTwoRequestModel{};
    // The check is given both card answers, the number of cards on offer and the referrer error.
    const auto verdict = FourPointChecks::checkFourPointTwo(
        r, {openVelorCard_, openVirtualCard_, listCards_.size(), daoError_});
    emailError_ = verdict.emailError;
    if (verdict.cardChoiceMissing) {
        showDialogChooseCard(context);
    }
    validateUsernameTIV();
    // An empty optional in the verdict keeps the flag's previous value instead of clearing it.
    errCardRegister_ = verdict.cardError.value_or(errCardRegister_);
    errorVirtualCard_ = verdict.virtualCardError;
    answerError_ = verdict.answerError.value_or(answerError_);
    isReceiveAtCurrentAddressAddressError_ =
        verdict.streetMissing.value_or(isReceiveAtCurrentAddressAddressError_);
    notifyListeners();
    if (!verdict.valid) {
        ToastHelper::show(kCheckAgainMessage);
    }
    return verdict.valid;
}

// Builds the confirmation page; submitFourPointTwo pushes only what makeConfirmPage_ returns, and
// only when it is set.
platform::Page* EKycStepFourNotifier::newConfirmPage() {
    return new EKycStepFourConfirm();
}

QCoro::Task<> EKycStepFourNotifier::submitFourPointTwo(platform::BuildContext context) {
    if (isLoading_) {
        co_return;
    }
    QPointer<EKycStepFourNotifier> self(this);
    if (needsLoad()) {
        co_await loadLeadInfo();
        co_return;
    }
    // isLoading_ is set before the lookup, so a second press during the lookup is turned away.
    setIsLoading(true);
    // A code the service does not know is refused before it is sent; a lookup that got no answer
    // refuses nothing, and the code goes without a name.
    const QString code = daoCodeInput_;
    if (isDaoLookupNeeded()) {
        co_await getDAO(code);
        if (!self) {
            co_return;
        }
        // The field changed while the lookup was out: the press was for another code.
        if (daoCodeInput_ != code) {
            setIsLoading(false);
            co_return;
        }
    }
    if (!validateFourPointTwo(context)) {
        setIsLoading(false);
        // A refused submit with the debit card wanted and no cards listed fetches the list again,
        // without waiting.
        if (isDebitCardWanted() && listCards_.isEmpty()) {
            platform::unawaited(getListCards());
        }
        refuse(fourPointTwoChecked_);
        co_return;
    }
    // toSend shapes the request for sending, given whether the debit card is declined.
    const auto answer = co_await ServiceErrorHandler::attempt(StepFourApi::submitFourPointTwo(
        FourPointRecords::toSend(*fourPointTwoRequestModel_, isDebitCardDeclined())));
    if (!self) {
        co_return;
    }
    // The confirmation opens only on SUCCESS, with the page mounted and a factory set.
    if (answer && answer->status == kSuccess && context.mounted() && makeConfirmPage_) {
        context.navigator()->push(makeConfirmPage_());
    }
    setIsLoading(false);
}

QCoro::Task<> EKycStepFourNotifier::registerOTPFinalStep(platform::BuildContext context) {
    // A second OTP request would make the first code the customer receives useless.
    if (isRegisteringOtp_) {
        co_return;
    }
    using CodeRequest = EKycOTPNotifier::CodeRequest;
    QPointer<EKycOTPNotifier> otp = context.read<EKycOTPNotifier>();
    // The charge may be refused, for example by a limit the OTP notifier keeps. Then nothing is
    // sent and the flag stays clear.
    const auto charge = otp->chargeCodeRequest(CodeRequest::SigningCode, context);
    if (charge == EKycOTPNotifier::CodeCharge::Refused) {
        co_return;
    }
    // Set and notified before the call so the confirm button shows its spinner and canLeave holds
    // the page.
    isRegisteringOtp_ = true;
    notifyListeners();
    QPointer<EKycStepFourNotifier> self(this);
    std::optional<ServiceErrorHandler::Kind> failure;
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepFourApi::registerOTPFinalStep(), &failure);
    // Accepted only with an answer whose status is SUCCESS. A missing answer leaves `failure` to
    // say why.
    const bool accepted = answer && answer->status == kSuccess;
    // The charge is settled even when this holder is gone, as long as the OTP notifier still
    // exists.
    if (otp) {
        otp->settleCodeRequest(CodeRequest::SigningCode, charge, accepted, failure);
    }
    // The module may have closed while the request was out.
    if (!self) {
        co_return;
    }
    // Cleared before pushing the OTP page, and listeners are notified whether or not it opens.
    isRegisteringOtp_ = false;
    if (accepted && context.mounted()) {
        context.navigator()->push(
            new EKycOtp(QStringLiteral("OTP_STEP_FOUR"), QStringLiteral("LEAD-01")));
    }
    notifyListeners();
}

void EKycStepFourNotifier::showDialogChooseCard(const platform::BuildContext& context) {
    if (!context.mounted()) {
        return;
    }
    platform::Navigator* navigator = context.navigator();
    // The dialog's only button pops it through the navigator captured here.
    navigator->push(new platform::AlertDialogPage(
        QStringLiteral("alert_dialog_choose_card"), QStringLiteral("Thông báo"),
        QStringLiteral("Vui lòng chọn một loại thẻ"),
        {{QStringLiteral("Đồng ý"), [navigator] { navigator->pop(); }}}));
}

}  // namespace ekyc
