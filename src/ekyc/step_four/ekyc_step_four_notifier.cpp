#include "ekyc/step_four/ekyc_step_four_notifier.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "ekyc/apis/step_four_api.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_four/ekyc_step_four_options.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "platform/async/unawaited.h"
#include "platform/log/debug_log.h"
#include "platform/ui/alert_dialog_page.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kSuccess = QStringLiteral("SUCCESS");
const QString kIncompleteMessage = QStringLiteral("Vui lòng nhập đầy đủ thông tin");
const QString kCheckAgainMessage = QStringLiteral("Vui lòng kiểm tra lại thông tin đã nhập");
const QString kUsernameEmpty = QStringLiteral("Vui lòng nhập tên đăng nhập");
const QString kUsernameFormat = QStringLiteral("Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự");
const QString kEmailEmpty = QStringLiteral("Vui lòng nhập địa chỉ email");
const QString kEmailInvalid = QStringLiteral("Địa chỉ email không hợp lệ");
const QString kCardUnanswered = QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ hoặc không");
const QString kVirtualCardUnanswered =
    QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không");
const QString kAnswerEmpty = QStringLiteral("Vui lòng nhập câu trả lời");
const QString kDaoNotFound = QStringLiteral("Mã DAO Không chính xác");
const QString kCardNotOffered = QStringLiteral("Vui lòng chọn một loại thẻ");

// Page 4.1 shows "Nữ" for any gender but "0" and the first purpose for one it does not offer:
// an untouched page sends what it shows.
QString shownGender(const QString& gender) {
    return gender == QLatin1String("0") ? gender : QStringLiteral("1");
}

int usesIndex(const QString& uses) {
    const auto options = EKycStepFourOptions::usesOptions();
    for (const EKycDropDownButtonModel& option : options) {
        if (option.value == uses) {
            return option.id;
        }
    }
    return -1;
}

// The address fields of a request, from the province down: codes and names.
struct AddressLevels {
    std::array<QString*, 3> codes;
    std::array<QString*, 3> names;
};

// A code the catalogue does not hold would be sent while its box reads "Chọn ...": it goes, with
// every level below it.
void dropLevelsNotHeld(const QList<ProvinceInfos>& catalogue, const AddressLevels& levels) {
    const auto& [province, district, ward] = levels.codes;
    const int held = EKycAddressCatalogue::heldLevels(catalogue, *province, *district, *ward);
    for (int level = held; level < 3; ++level) {
        levels.codes[level]->clear();
        levels.names[level]->clear();
    }
}

// The security questions the page offers; the block shows the first for any other.
QString shownSecretQuestion(const QString& question) {
    const auto options = EKycStepFourOptions::secretQuestionOptions();
    const bool offered = std::any_of(options.cbegin(), options.cend(),
                                     [&](const auto& option) { return option.value == question; });
    return offered ? question : options.first().value;
}

// The card goes to the chosen branch, or to a whole address.
bool deliveryComplete(const FourPointTwoRequestModel& r) {
    if (!r.isReceiveAtHome) {
        return !r.receiveCardBranchCode.isEmpty();
    }
    return !r.receiveAtHomeProvinceCode.isEmpty() && !r.receiveAtHomeDistrictCode.isEmpty() &&
           !r.receiveAtHomeWardsCode.isEmpty() &&
           !EKycStepFourNotifier::isStreetMissing(r.receiveAtHomeDetail);
}

// A catalogue that failed, or holds no province, would clear every code of the requests.
bool holdsProvinces(const ProvinceResponseModel& answer) {
    return answer.status == kSuccess && !answer.data.provinceInfos.isEmpty();
}

// The customer hears once that the page could not load: the service's own message, which the
// client has shown, or the generic one.
void reportUnusable(const ProvinceResponseModel& answer) {
    const QString why = QStringLiteral("The catalogue answered \"%1\" with %2 provinces")
                            .arg(answer.status)
                            .arg(answer.data.provinceInfos.size());
    if (answer.status == QLatin1String("FAIL") && !answer.message.isEmpty()) {
        platform::DebugLog::print(why);
        return;
    }
    ServiceErrorHandler::reportUnusableAnswer(why);
}

bool addressComplete(const QString& province, const QString& district, const QString& ward,
                     const QString& street) {
    return !province.isEmpty() && !district.isEmpty() && !ward.isEmpty() &&
           !EKycStepFourNotifier::isStreetMissing(street);
}

// Carries one answer of the customer into a fresh request, whole: when any of its fields was
// changed since the load, all of them are kept, so that an address is never made of two.
template <class Model, class... Field>
void keepAnswer(Model& fresh, const Model& edited, const Model& loaded, Field Model::*... fields) {
    const bool changed = ((edited.*fields != loaded.*fields) || ...);
    if (changed) {
        ((fresh.*fields = edited.*fields), ...);
    }
}

void keepAnswers(FourPointOneRequestModel& fresh, const FourPointOneRequestModel& edited,
                 const FourPointOneRequestModel& loaded) {
    using R = FourPointOneRequestModel;
    keepAnswer(fresh, edited, loaded, &R::gender);
    keepAnswer(fresh, edited, loaded, &R::isUSCitizen);
    keepAnswer(fresh, edited, loaded, &R::residentialProvince, &R::residentialProvinceCode,
               &R::residentialDistrict, &R::residentialDistrictCode, &R::residentialWard,
               &R::residentialWardCode, &R::residentialAddress);
    keepAnswer(fresh, edited, loaded, &R::currentProvince, &R::currentProvinceCode,
               &R::currentDistrict, &R::currentDistrictCode, &R::currentWard, &R::currentWardCode,
               &R::currentAddress);
    keepAnswer(fresh, edited, loaded, &R::uses);
}

void keepAnswers(FourPointTwoRequestModel& fresh, const FourPointTwoRequestModel& edited,
                 const FourPointTwoRequestModel& loaded) {
    using R = FourPointTwoRequestModel;
    keepAnswer(fresh, edited, loaded, &R::answerQuestion);
    keepAnswer(fresh, edited, loaded, &R::cardRegister);
    keepAnswer(fresh, edited, loaded, &R::daoCode);
    keepAnswer(fresh, edited, loaded, &R::emailRegisterTiv);
    keepAnswer(fresh, edited, loaded, &R::isReceiveAtHome);
    keepAnswer(fresh, edited, loaded, &R::isRegisterCard);
    keepAnswer(fresh, edited, loaded, &R::isRegisterCardVirtual);
    keepAnswer(fresh, edited, loaded, &R::receiveAtHomeProvince, &R::receiveAtHomeProvinceCode,
               &R::receiveAtHomeDistrict, &R::receiveAtHomeDistrictCode, &R::receiveAtHomeWards,
               &R::receiveAtHomeWardsCode, &R::receiveAtHomeDetail);
    keepAnswer(fresh, edited, loaded, &R::receiveCardBranchCode);
    keepAnswer(fresh, edited, loaded, &R::secretQuestion);
    keepAnswer(fresh, edited, loaded, &R::userNameRegisterTiv);
}

}  // namespace

FourPointOneRequestModel EKycStepFourNotifier::fourPointOneFrom(
    const LeadInfoResponseModel::Data& d) const {
    FourPointOneRequestModel one;
    one.gender = shownGender(d.gender);
    one.isUSCitizen = false;
    one.residentialProvince = d.residentialProvince;
    one.residentialProvinceCode = d.residentialProvinceCode;
    one.residentialDistrict = d.residentialDistrict;
    one.residentialDistrictCode = d.residentialDistrictCode;
    one.residentialWard = d.residentialWard;
    one.residentialWardCode = d.residentialWardCode;
    one.residentialAddress = d.residentialAddress;
    one.isUseCurAddress = true;
    one.currentProvince = d.currentProvince;
    one.currentDistrict = d.currentDistrict;
    one.currentWard = d.currentWard;
    one.currentProvinceCode = d.currentProvinceCode;
    one.currentDistrictCode = d.currentDistrictCode;
    one.currentWardCode = d.currentWardCode;
    one.currentAddress = d.currentAddress;
    one.uses = usesIndex(d.uses) < 0 ? EKycStepFourOptions::usesOptions().first().value : d.uses;
    dropLevelsNotHeld(
        provinceInfos_,
        {{&one.residentialProvinceCode, &one.residentialDistrictCode, &one.residentialWardCode},
         {&one.residentialProvince, &one.residentialDistrict, &one.residentialWard}});
    dropLevelsNotHeld(provinceInfos_,
                      {{&one.currentProvinceCode, &one.currentDistrictCode, &one.currentWardCode},
                       {&one.currentProvince, &one.currentDistrict, &one.currentWard}});
    return one;
}

FourPointTwoRequestModel EKycStepFourNotifier::fourPointTwoFrom(
    const LeadInfoResponseModel::Data& d) const {
    // The card is delivered at home to where the customer lives now.
    const bool permanent = d.isUseCurAddress;
    FourPointTwoRequestModel two;
    two.answerQuestion = d.answerQuestion;
    two.cardRegister = d.cardRegister;
    two.daoCode = d.daoCode;
    two.emailRegisterTiv = d.emailRegisterTiv;
    two.isReceiveAtHome = d.isReceiveAtHome;
    two.isRegisterCard = d.isRegisterCard;
    two.isRegisterCardVirtual = d.isRegisterCardVirtual;
    two.receiveAtHomeDetail = permanent ? d.residentialAddress : d.currentAddress;
    two.receiveAtHomeDistrict = permanent ? d.residentialDistrict : d.currentDistrict;
    two.receiveAtHomeDistrictCode = permanent ? d.residentialDistrictCode : d.currentDistrictCode;
    two.receiveAtHomeProvince = permanent ? d.residentialProvince : d.currentProvince;
    two.receiveAtHomeProvinceCode = permanent ? d.residentialProvinceCode : d.currentProvinceCode;
    two.receiveAtHomeWards = permanent ? d.residentialWard : d.currentWard;
    two.receiveAtHomeWardsCode = permanent ? d.residentialWardCode : d.currentWardCode;
    dropLevelsNotHeld(
        provinceInfos_,
        {{&two.receiveAtHomeProvinceCode, &two.receiveAtHomeDistrictCode,
          &two.receiveAtHomeWardsCode},
         {&two.receiveAtHomeProvince, &two.receiveAtHomeDistrict, &two.receiveAtHomeWards}});
    // The branch choosers show the record's branch as chosen, when the catalogue holds it.
    const bool branchHeld =
        !EKycAddressCatalogue::branchPlace(branchProvinceInfos_, d.receiveCardBranchCode)
             .provinceCode.isEmpty();
    two.receiveCardBranchCode = branchHeld ? d.receiveCardBranchCode : QString();
    two.secretQuestion = d.secretQuestion;
    two.userNameRegisterTiv = d.isQemUserNamelExist ? d.userNameRegisterTiv : d.phone;
    return two;
}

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
    const auto landed = co_await ServiceErrorHandler::attempt(fetchLeadInfo());
    if (self) {
        isLoadingLeadInfo_ = false;
        isLoadFailed_ = !landed.value_or(false);
        emit leadInfoLoadEnded();
    }
}

bool EKycStepFourNotifier::needsLoad() const {
    return !isLeadInfoLoaded_ || isLoadFailed_;
}

QCoro::Task<bool> EKycStepFourNotifier::fetchLeadInfo() {
    QPointer<EKycStepFourNotifier> self(this);
    auto record = co_await StepFourApi::getLeadInfo();
    const ProvinceResponseModel catalogue = co_await StepFourApi::getProvinceNotHasBranch();
    const ProvinceResponseModel branches = co_await StepFourApi::getProvinceHasBranch();
    if (!self) {
        co_return false;
    }
    for (const ProvinceResponseModel* answer : {&catalogue, &branches}) {
        if (!holdsProvinces(*answer)) {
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
    makeRequestRecords(d, sameLead);
    // Only a name the service already holds may be edited, unless it gives none to send.
    const QString recordName = fourPointTwoFrom(d).userNameRegisterTiv;
    setShouldEnableUserNameRegisterTiv(!d.userNameRegisterTiv.isEmpty() || recordName.isEmpty());
    isLeadInfoLoaded_ = true;
    ++loadCount_;
    notifyListeners();
    co_return true;
}

void EKycStepFourNotifier::makeRequestRecords(const LeadInfoResponseModel::Data& d, bool sameLead) {
    FourPointOneRequestModel one = fourPointOneFrom(d);
    FourPointTwoRequestModel two = fourPointTwoFrom(d);
    if (sameLead && fourPointOneRequestModel_ && loadedFourPointOne_) {
        keepAnswers(one, *fourPointOneRequestModel_, *loadedFourPointOne_);
        keepAnswers(two, *fourPointTwoRequestModel_, *loadedFourPointTwo_);
    }
    loadedFourPointOne_ = fourPointOneFrom(d);
    loadedFourPointTwo_ = fourPointTwoFrom(d);

    // What page 4.1 shows from the holder itself.
    one.isUseCurAddress = usePermantAddressAsCurrentAddress_;
    selectedUsesIndex_ = usesIndex(one.uses);
    fourPointOneRequestModel_ = one;
    fourPointTwoRequestModel_ = two;
    dropCardNotOnOffer();
    applyCardAnswers();
    // The referrer field starts with the code the request sends.
    setDaoCodeInput(two.daoCode);
}

void EKycStepFourNotifier::dropCardNotOnOffer() {
    if (!fourPointTwoRequestModel_) {
        return;
    }
    QString& card = fourPointTwoRequestModel_->cardRegister;
    const bool offered =
        std::any_of(listCards_.cbegin(), listCards_.cend(),
                    [&card](const EKycCard& offer) { return offer.cardType == card; });
    if (!offered) {
        card.clear();
    }
}

void EKycStepFourNotifier::applyCardAnswers() {
    if (!fourPointTwoRequestModel_) {
        return;
    }
    FourPointTwoRequestModel& r = *fourPointTwoRequestModel_;
    if (!isDebitCardUnanswered()) {
        r.isRegisterCard = isDebitCardWanted();
    }
    if (isDebitCardDeclined()) {
        // Without the debit card there is neither a card to choose nor a virtual card: the page
        // hides both questions.
        r.cardRegister.clear();
        r.isRegisterCardVirtual = false;
        return;
    }
    if (!isVirtualCardUnanswered()) {
        r.isRegisterCardVirtual = openVirtualCard_ == kYes;
    }
    if (isDebitCardWanted() && listCards_.size() == 1) {
        r.cardRegister = listCards_.first().cardType;
    }
}

void EKycStepFourNotifier::checkUsePermantAddressAsCurrentAddress() {
    const bool use = !usePermantAddressAsCurrentAddress_;
    setUsePermantAddressAsCurrentAddress(use);
    if (fourPointOneRequestModel_) {
        fourPointOneRequestModel_->isUseCurAddress = use;
    }
}

bool EKycStepFourNotifier::validateFourPointOne() const {
    if (!fourPointOneRequestModel_) {
        return false;
    }
    const FourPointOneRequestModel& r = *fourPointOneRequestModel_;
    const bool residential = addressComplete(r.residentialProvinceCode, r.residentialDistrictCode,
                                             r.residentialWardCode, r.residentialAddress);
    const bool current =
        r.isUseCurAddress || addressComplete(r.currentProvinceCode, r.currentDistrictCode,
                                             r.currentWardCode, r.currentAddress);
    return residential && current;
}

bool EKycStepFourNotifier::isStreetMissing(const QString& street) {
    return street.trimmed().isEmpty();
}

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
        const FourPointOneRequestModel& r = *fourPointOneRequestModel_;
        residentalFourPointOneAddressError_ = isStreetMissing(r.residentialAddress);
        currentFourPointOneAddressError_ = !r.isUseCurAddress && isStreetMissing(r.currentAddress);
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
    listCards_ = answer->data.lstCard;
    // With no offer there is no card to preselect, and a declined card keeps none.
    if (fourPointTwoRequestModel_ && !listCards_.isEmpty() && !isDebitCardDeclined()) {
        fourPointTwoRequestModel_->cardRegister = listCards_.first().cardType;
    }
    dropCardNotOnOffer();
    if (!listCards_.isEmpty() && errCardRegister_ == kCardNotOffered) {
        errCardRegister_.clear();
    }
    notifyListeners();
}

bool EKycStepFourNotifier::validateUsernameTIV() {
    const QString name =
        fourPointTwoRequestModel_ ? fourPointTwoRequestModel_->userNameRegisterTiv : QString();
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9@_.-]{6,50}")));
    bool valid = false;
    if (name.isEmpty()) {
        usernameError_ = kUsernameEmpty;
    } else if (pattern.match(name).hasMatch()) {
        usernameError_.clear();
        valid = true;
    } else {
        usernameError_ = kUsernameFormat;
    }
    notifyListeners();
    return valid;
}

bool EKycStepFourNotifier::isEmailValid(const QString& email) {
    // Anchored at the start only: whatever follows a valid beginning is accepted.
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(email).hasMatch();
}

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

bool EKycStepFourNotifier::isDaoLookupNeeded() const {
    const qsizetype length = daoCodeInput_.size();
    return length >= 4 && length <= 6 && daoLookedUp_ != daoCodeInput_;
}

QCoro::Task<> EKycStepFourNotifier::getDAO(QString code) {
    setDaoCodeInput(code);
    if (code.size() >= 4 && code.size() <= 6) {
        QPointer<EKycStepFourNotifier> self(this);
        const auto answer = co_await ServiceErrorHandler::attempt(StepFourApi::getDAO(code));
        // An answer for a code the field no longer shows is of no use.
        if (!self || !answer || code != daoCodeInput_) {
            co_return;
        }
        daoName_ = answer->data.name;
        daoError_ = daoName_.isEmpty() ? kDaoNotFound : QString();
        daoLookedUp_ = code;
    }
    notifyListeners();
}

bool EKycStepFourNotifier::validateFourPointTwo(const platform::BuildContext& context) {
    const FourPointTwoRequestModel r =
        fourPointTwoRequestModel_ ? *fourPointTwoRequestModel_ : FourPointTwoRequestModel{};
    bool valid = true;
    if (r.userNameRegisterTiv.isEmpty()) {
        usernameError_ = kUsernameEmpty;
        valid = false;
    }
    if (r.emailRegisterTiv.isEmpty()) {
        emailError_ = kEmailEmpty;
        valid = false;
    } else if (!isEmailValid(r.emailRegisterTiv)) {
        emailError_ = kEmailInvalid;
        valid = false;
    } else {
        emailError_.clear();
    }
    if (r.isRegisterCard && listCards_.size() > 1 && r.cardRegister.isEmpty()) {
        showDialogChooseCard(context);
        valid = false;
    }
    if (!validateUsernameTIV()) {
        valid = false;
    }
    if (isDebitCardUnanswered()) {
        errCardRegister_ = kCardUnanswered;
        valid = false;
    }
    // No offer came: there is no card to open; the question says so until the offers come.
    if (isDebitCardWanted() && listCards_.isEmpty()) {
        errCardRegister_ = kCardNotOffered;
        valid = false;
    }
    // The page hides the virtual-card question once the debit card is declined.
    if (isVirtualCardUnanswered() && !isDebitCardDeclined()) {
        errorVirtualCard_ = kVirtualCardUnanswered;
        valid = false;
    } else {
        errorVirtualCard_.clear();
    }
    if (isDebitCardWanted()) {
        if (r.answerQuestion.isEmpty()) {
            answerError_ = kAnswerEmpty;
            valid = false;
        } else {
            answerError_.clear();
        }
        isReceiveAtCurrentAddressAddressError_ =
            r.isReceiveAtHome && isStreetMissing(r.receiveAtHomeDetail);
        if (!deliveryComplete(r)) {
            valid = false;
        }
    }
    if (!daoError_.isEmpty()) {
        valid = false;
    }
    notifyListeners();
    if (!valid) {
        ToastHelper::show(kCheckAgainMessage);
    }
    return valid;
}

FourPointTwoRequestModel EKycStepFourNotifier::fourPointTwoToSend() const {
    FourPointTwoRequestModel sent = *fourPointTwoRequestModel_;
    // The question is the one the block shows, where it is shown; without a debit card the
    // record's stands.
    if (!isDebitCardDeclined()) {
        sent.secretQuestion = shownSecretQuestion(sent.secretQuestion);
    }
    return sent;
}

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
        if (isDebitCardWanted() && listCards_.isEmpty()) {
            platform::unawaited(getListCards());
        }
        refuse(fourPointTwoChecked_);
        co_return;
    }
    const auto answer = co_await ServiceErrorHandler::attempt(
        StepFourApi::submitFourPointTwo(fourPointTwoToSend()));
    if (!self) {
        co_return;
    }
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
    const auto charge = otp->chargeCodeRequest(CodeRequest::SigningCode, context);
    if (charge == EKycOTPNotifier::CodeCharge::Refused) {
        co_return;
    }
    isRegisteringOtp_ = true;
    notifyListeners();
    QPointer<EKycStepFourNotifier> self(this);
    std::optional<ServiceErrorHandler::Kind> failure;
    const auto answer =
        co_await ServiceErrorHandler::attempt(StepFourApi::registerOTPFinalStep(), &failure);
    const bool accepted = answer && answer->status == kSuccess;
    if (otp) {
        otp->settleCodeRequest(CodeRequest::SigningCode, charge, accepted, failure);
    }
    // The module may have closed while the request was out.
    if (!self) {
        co_return;
    }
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
    navigator->push(new platform::AlertDialogPage(
        QStringLiteral("alert_dialog_choose_card"), QStringLiteral("Thông báo"),
        QStringLiteral("Vui lòng chọn một loại thẻ"),
        {{QStringLiteral("Đồng ý"), [navigator] { navigator->pop(); }}}));
}

}  // namespace ekyc
