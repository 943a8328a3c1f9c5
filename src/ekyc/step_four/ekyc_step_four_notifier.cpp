#include "ekyc/step_four/ekyc_step_four_notifier.h"

#include <QPointer>
#include <QRegularExpression>

#include "ekyc/apis/step_four_api.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/helpers/service_error_handler.h"
#include "ekyc/helpers/toast_helper.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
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

// Page 4.1 shows "Nữ" for any gender but "0" and the first purpose for one it does not offer:
// an untouched page sends what it shows.
QString shownGender(const QString& gender) {
    return gender == QLatin1String("0") ? gender : QStringLiteral("1");
}

int usesIndex(const QString& uses) {
    const auto options = EKycStepFourPointOne::usesOptions();
    for (const EKycDropDownButtonModel& option : options) {
        if (option.value == uses) {
            return option.id;
        }
    }
    return -1;
}

FourPointOneRequestModel fourPointOneFrom(const LeadInfoResponseModel::Data& d) {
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
    one.uses = usesIndex(d.uses) < 0 ? EKycStepFourPointOne::usesOptions().first().value : d.uses;
    return one;
}

FourPointTwoRequestModel fourPointTwoFrom(const LeadInfoResponseModel::Data& d) {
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
    // The branch choosers show the record's branch as chosen.
    two.receiveCardBranchCode = d.receiveCardBranchCode;
    two.secretQuestion = d.secretQuestion;
    two.userNameRegisterTiv = d.isQemUserNamelExist ? d.userNameRegisterTiv : d.phone;
    return two;
}

// The card goes to the chosen branch, or to a whole address.
bool deliveryComplete(const FourPointTwoRequestModel& r) {
    if (!r.isReceiveAtHome) {
        return !r.receiveCardBranchCode.isEmpty();
    }
    return !r.receiveAtHomeProvinceCode.isEmpty() && !r.receiveAtHomeDistrictCode.isEmpty() &&
           !r.receiveAtHomeWardsCode.isEmpty();
}

// Carries into a fresh request every field the customer changed in the earlier one.
template <class Model, class... Field>
void keepChanged(Model& fresh, const Model& edited, const Model& loaded, Field Model::*... fields) {
    ((edited.*fields != loaded.*fields ? void(fresh.*fields = edited.*fields) : void()), ...);
}

void keepChanged(FourPointOneRequestModel& fresh, const FourPointOneRequestModel& edited,
                 const FourPointOneRequestModel& loaded) {
    using R = FourPointOneRequestModel;
    keepChanged(fresh, edited, loaded, &R::gender, &R::isUSCitizen, &R::residentialProvince,
                &R::residentialProvinceCode, &R::residentialDistrict, &R::residentialDistrictCode,
                &R::residentialWard, &R::residentialWardCode, &R::residentialAddress,
                &R::isUseCurAddress, &R::currentProvince, &R::currentDistrict, &R::currentWard,
                &R::currentProvinceCode, &R::currentDistrictCode, &R::currentWardCode,
                &R::currentAddress, &R::uses);
}

void keepChanged(FourPointTwoRequestModel& fresh, const FourPointTwoRequestModel& edited,
                 const FourPointTwoRequestModel& loaded) {
    using R = FourPointTwoRequestModel;
    keepChanged(fresh, edited, loaded, &R::answerQuestion, &R::cardRegister, &R::daoCode,
                &R::emailRegisterTiv, &R::isReceiveAtHome, &R::isRegisterCard,
                &R::isRegisterCardVirtual, &R::receiveAtHomeDetail, &R::receiveAtHomeDistrict,
                &R::receiveAtHomeDistrictCode, &R::receiveAtHomeProvince,
                &R::receiveAtHomeProvinceCode, &R::receiveAtHomeWards, &R::receiveAtHomeWardsCode,
                &R::receiveCardBranchCode, &R::secretQuestion, &R::userNameRegisterTiv);
}

}  // namespace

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
    co_await ServiceErrorHandler::attempt(fetchLeadInfo());
}

QCoro::Task<> EKycStepFourNotifier::fetchLeadInfo() {
    QPointer<EKycStepFourNotifier> self(this);
    auto record = co_await StepFourApi::getLeadInfo();
    if (!self) {
        co_return;
    }
    // Another registration in the same run may bring another customer's record.
    const bool sameLead =
        leadInfoResponseModel_ && leadInfoResponseModel_->data.phone == record.data.phone;
    leadInfoResponseModel_ = std::move(record);
    const LeadInfoResponseModel::Data& d = leadInfoResponseModel_->data;
    makeRequestRecords(d, sameLead);
    // Only a name the service already holds may be edited, unless there is none to send.
    setShouldEnableUserNameRegisterTiv(!d.userNameRegisterTiv.isEmpty() ||
                                       fourPointTwoRequestModel_->userNameRegisterTiv.isEmpty());

    const ProvinceResponseModel catalogue = co_await StepFourApi::getProvinceNotHasBranch();
    if (!self) {
        co_return;
    }
    provinceInfos_ = catalogue.data.provinceInfos;
    const ProvinceResponseModel branches = co_await StepFourApi::getProvinceHasBranch();
    if (!self) {
        co_return;
    }
    branchProvinceInfos_ = branches.data.provinceInfos;
    isLeadInfoLoaded_ = true;
    notifyListeners();
}

void EKycStepFourNotifier::makeRequestRecords(const LeadInfoResponseModel::Data& d, bool sameLead) {
    FourPointOneRequestModel one = fourPointOneFrom(d);
    FourPointTwoRequestModel two = fourPointTwoFrom(d);
    if (sameLead && fourPointOneRequestModel_ && loadedFourPointOne_) {
        keepChanged(one, *fourPointOneRequestModel_, *loadedFourPointOne_);
        keepChanged(two, *fourPointTwoRequestModel_, *loadedFourPointTwo_);
    }
    loadedFourPointOne_ = fourPointOneFrom(d);
    loadedFourPointTwo_ = fourPointTwoFrom(d);

    // What page 4.1 shows from the holder itself.
    one.isUseCurAddress = usePermantAddressAsCurrentAddress_;
    selectedUsesIndex_ = usesIndex(one.uses);
    fourPointOneRequestModel_ = one;
    fourPointTwoRequestModel_ = two;
    applyCardAnswers();
}

void EKycStepFourNotifier::applyCardAnswers() {
    if (!fourPointTwoRequestModel_) {
        return;
    }
    FourPointTwoRequestModel& r = *fourPointTwoRequestModel_;
    if (openVelorCard_ != -1) {
        r.isRegisterCard = openVelorCard_ == 0;
    }
    if (openVelorCard_ == 1) {
        // Without the debit card there is neither a card to choose nor a virtual card: the page
        // hides both questions.
        r.cardRegister.clear();
        r.isRegisterCardVirtual = false;
        return;
    }
    if (openVirtualCard_ != -1) {
        r.isRegisterCardVirtual = openVirtualCard_ == 0;
    }
    if (openVelorCard_ == 0 && listCards_.size() == 1) {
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
    const bool residential = !r.residentialProvinceCode.isEmpty() &&
                             !r.residentialDistrictCode.isEmpty() &&
                             !r.residentialWardCode.isEmpty();
    const bool current =
        r.isUseCurAddress || (!r.currentProvinceCode.isEmpty() &&
                              !r.currentDistrictCode.isEmpty() && !r.currentWardCode.isEmpty());
    return residential && current;
}

QCoro::Task<> EKycStepFourNotifier::submitFourPointOne(platform::BuildContext context) {
    // A second press while the first is out would send the form twice.
    if (isLoading_) {
        co_return;
    }
    if (!validateFourPointOne()) {
        ToastHelper::showError(kIncompleteMessage);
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
    // With no offer there is no card to preselect, and a declined card keeps none; the request
    // keeps what it had.
    if (fourPointTwoRequestModel_ && !listCards_.isEmpty() && openVelorCard_ != 1) {
        fourPointTwoRequestModel_->cardRegister = listCards_.first().cardType;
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

QCoro::Task<> EKycStepFourNotifier::getDAO(QString code) {
    daoError_.clear();
    daoCodeInput_ = code;
    if (code.size() >= 4 && code.size() <= 6) {
        QPointer<EKycStepFourNotifier> self(this);
        const auto answer = co_await ServiceErrorHandler::attempt(StepFourApi::getDAO(code));
        if (!self || !answer) {
            co_return;
        }
        daoName_ = answer->data.name;
        if (daoName_.isEmpty()) {
            daoError_ = kDaoNotFound;
        }
    }
    if (fourPointTwoRequestModel_) {
        fourPointTwoRequestModel_->daoCode = code;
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
    if (openVelorCard_ == -1) {
        errCardRegister_ = kCardUnanswered;
        valid = false;
    }
    // The page hides the virtual-card question once the debit card is declined.
    if (openVirtualCard_ == -1 && openVelorCard_ != 1) {
        errorVirtualCard_ = kVirtualCardUnanswered;
        valid = false;
    } else {
        errorVirtualCard_.clear();
    }
    if (openVelorCard_ == 0) {
        if (r.answerQuestion.isEmpty()) {
            answerError_ = kAnswerEmpty;
            valid = false;
        } else {
            answerError_.clear();
        }
        if (!deliveryComplete(r)) {
            valid = false;
        }
    }
    notifyListeners();
    if (!valid) {
        ToastHelper::show(kCheckAgainMessage);
    }
    return valid;
}

QCoro::Task<> EKycStepFourNotifier::submitFourPointTwo(platform::BuildContext context) {
    if (isLoading_) {
        co_return;
    }
    if (!validateFourPointTwo(context)) {
        co_return;
    }
    setIsLoading(true);
    QPointer<EKycStepFourNotifier> self(this);
    const auto answer = co_await ServiceErrorHandler::attempt(
        StepFourApi::submitFourPointTwo(*fourPointTwoRequestModel_));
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
    isRegisteringOtp_ = true;
    notifyListeners();
    QPointer<EKycStepFourNotifier> self(this);
    const auto answer = co_await ServiceErrorHandler::attempt(StepFourApi::registerOTPFinalStep());
    // The module may have closed while the request was out.
    if (!self) {
        co_return;
    }
    isRegisteringOtp_ = false;
    if (answer && answer->status == kSuccess && context.mounted()) {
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
