#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "ekyc/apis/models/request/four_point_one_request_model.h"
#include "ekyc/apis/models/request/four_point_two_request_model.h"
#include "ekyc/apis/models/response/card_info_response_model.h"
#include "ekyc/apis/models/response/lead_info_response_model.h"
#include "ekyc/apis/models/response/province_response_model.h"
#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

// Step four's state: the application record reloaded when pages 4.1 and 4.2 open, the two
// request records those pages edit field by field, the address catalogue, the card offers, the
// referrer lookup, every per-field error, the two submissions and the request for the signing
// OTP. The request records are the pages' only state: pages draw every control from them and
// write into them, without a notification; a request never holds a code the catalogue or the
// offers do not hold. What goes into the requests is decided by FourPointRecords, what the checks
// refuse by FourPointChecks; the holder keeps the state, loads and sends.
class EKycStepFourNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    // The answers to the two card questions, the indexes of their "Có" / "Không" options.
    static constexpr int kUnanswered = -1;
    static constexpr int kYes = 0;
    static constexpr int kNo = 1;

    // Makes the page opened over page 4.2 once the services are accepted: the confirmation, or a
    // test's own page.
    using PageFactory = std::function<platform::Page*()>;

    bool isReceiveAtCurrentAddressAddressError() const {
        return isReceiveAtCurrentAddressAddressError_;
    }
    bool residentalFourPointOneAddressError() const { return residentalFourPointOneAddressError_; }
    bool currentFourPointOneCityError() const { return currentFourPointOneCityError_; }
    bool currentFourPointOneDistrictError() const { return currentFourPointOneDistrictError_; }
    bool currentFourPointOneWardError() const { return currentFourPointOneWardError_; }
    bool currentFourPointOneAddressError() const { return currentFourPointOneAddressError_; }
    bool isLoading() const { return isLoading_; }
    bool usePermantAddressAsCurrentAddress() const { return usePermantAddressAsCurrentAddress_; }
    int selectedUsesIndex() const { return selectedUsesIndex_; }
    bool isLeadInfoLoaded() const { return isLeadInfoLoaded_; }
    bool shouldEnableUserNameRegisterTiv() const { return shouldEnableUserNameRegisterTiv_; }
    const QString& emailError() const { return emailError_; }
    const QString& usernameError() const { return usernameError_; }
    const QString& errCardRegister() const { return errCardRegister_; }
    int openVirtualCard() const { return openVirtualCard_; }
    const QString& errorVirtualCard() const { return errorVirtualCard_; }
    const QString& answerError() const { return answerError_; }
    int openVelorCard() const { return openVelorCard_; }
    bool isDebitCardUnanswered() const { return openVelorCard_ < 0; }
    bool isDebitCardWanted() const { return openVelorCard_ == kYes; }
    bool isDebitCardDeclined() const { return openVelorCard_ > 0; }
    bool isVirtualCardUnanswered() const { return openVirtualCard_ < 0; }
    const QList<EKycCard>& listCards() const { return listCards_; }
    const QString& daoName() const { return daoName_; }
    const QString& daoCodeInput() const { return daoCodeInput_; }
    const QString& daoError() const { return daoError_; }
    bool isRegisteringOtp() const { return isRegisteringOtp_; }
    // Counts the loads that landed; a page makes its choosers anew when it changes.
    int loadCount() const { return loadCount_; }
    // Set by a refused "Tiếp tục": the pages then mark every box the request lacks.
    bool isFourPointOneChecked() const { return fourPointOneChecked_; }
    bool isFourPointTwoChecked() const { return fourPointTwoChecked_; }
    // The field's code has no answer yet from a lookup.
    bool isDaoLookupNeeded() const;

    // None until the first load; the pages write into the records they hand out.
    FourPointOneRequestModel* fourPointOneRequestModel();
    FourPointTwoRequestModel* fourPointTwoRequestModel();
    LeadInfoResponseModel* leadInfoResponseModel();
    // Empty until the first load.
    const QList<ProvinceInfos>& provinceInfos() const { return provinceInfos_; }
    // The catalogue with branches, for the branch choosers; empty until the first load.
    const QList<ProvinceInfos>& branchProvinceInfos() const { return branchProvinceInfos_; }

    void setIsLoading(bool value);
    void setUsePermantAddressAsCurrentAddress(bool value);
    void setSelectedUsesIndex(int value);
    void setShouldEnableUserNameRegisterTiv(bool value);
    void setOpenVelorCard(int value);
    void setOpenVirtualCard(int value);
    void setErrCardRegister();
    void setErrorVirtualCard();
    void setResidentalFourPointOneAddressError(bool value);
    void setCurrentFourPointOneAddressError(bool value);
    void setCurrentFourPointOneCityError();
    void setCurrentFourPointOneDistrictError();
    void setCurrentFourPointOneWardError();
    void setIsReceiveAtCurrentAddressAddressError(bool value);

    // Reloads the application record and the catalogues and rebuilds both request records from
    // the record. A reload of the same lead keeps every answer the customer gave since the
    // previous load; the answers the holder keeps itself always reach the requests. A load whose
    // record or catalogue cannot be had, or whose catalogue failed or holds no province, changes
    // nothing.
    QCoro::Task<> loadLeadInfo();
    void checkUsePermantAddressAsCurrentAddress();
    bool validateFourPointOne() const;
    QCoro::Task<> submitFourPointOne(platform::BuildContext context);

    QCoro::Task<> getListCards();
    bool validateUsernameTIV();
    static bool isEmailValid(const QString& email);
    QCoro::Task<> getDAO(QString code);
    // What the referrer field shows, and so sends; its earlier name and error go with it.
    void setDaoCodeInput(const QString& code);
    bool validateFourPointTwo(const platform::BuildContext& context);
    QCoro::Task<> submitFourPointTwo(platform::BuildContext context);
    void setConfirmPage(PageFactory makePage) { makeConfirmPage_ = std::move(makePage); }

    // Asks the service for the contract OTP and opens the OTP page in step-four mode; past the
    // limit of codes nothing is sent.
    QCoro::Task<> registerOTPFinalStep(platform::BuildContext context);

signals:
    // A "Tiếp tục" was refused; the marks are set.
    void refused();
    // A load of the record ended, landed or not.
    void leadInfoLoadEnded();

private:
    static platform::Page* newConfirmPage();
    // False when the load failed; the failure has been reported.
    QCoro::Task<bool> fetchLeadInfo();
    // No record yet, or the last load failed: "Tiếp tục" loads again instead of sending.
    bool needsLoad() const;
    void makeRequestRecords(const LeadInfoResponseModel::Data& d, bool sameLead);
    void dropCardNotOnOffer();
    void refuse(bool& checked);
    // Writes the card answers the page shows into the 4.2 request.
    void applyCardAnswers();
    void showDialogChooseCard(const platform::BuildContext& context);

    bool isReceiveAtCurrentAddressAddressError_ = false;
    bool residentalFourPointOneAddressError_ = false;
    bool currentFourPointOneCityError_ = false;
    bool currentFourPointOneDistrictError_ = false;
    bool currentFourPointOneWardError_ = false;
    bool currentFourPointOneAddressError_ = false;
    bool isLoading_ = false;
    bool usePermantAddressAsCurrentAddress_ = true;
    int selectedUsesIndex_ = 0;
    std::optional<FourPointOneRequestModel> fourPointOneRequestModel_;
    std::optional<FourPointTwoRequestModel> fourPointTwoRequestModel_;
    bool isLeadInfoLoaded_ = false;
    std::optional<LeadInfoResponseModel> leadInfoResponseModel_;
    QList<ProvinceInfos> provinceInfos_;
    QList<ProvinceInfos> branchProvinceInfos_;
    // The requests as made from the last record, before the customer changed anything.
    std::optional<FourPointOneRequestModel> loadedFourPointOne_;
    std::optional<FourPointTwoRequestModel> loadedFourPointTwo_;
    bool shouldEnableUserNameRegisterTiv_ = true;
    QString emailError_;
    QString usernameError_;
    QString errCardRegister_;
    int openVirtualCard_ = -1;
    QString errorVirtualCard_;
    QString answerError_;
    int openVelorCard_ = -1;
    QList<EKycCard> listCards_;
    QString daoName_;
    QString daoCodeInput_;
    QString daoError_;
    bool isRegisteringOtp_ = false;
    bool isLoadingLeadInfo_ = false;
    bool isLoadFailed_ = false;
    int loadCount_ = 0;
    bool fourPointOneChecked_ = false;
    bool fourPointTwoChecked_ = false;
    // The code whose lookup answered last, "" when the field changed since.
    QString daoLookedUp_;
    PageFactory makeConfirmPage_ = newConfirmPage;
};

}  // namespace ekyc
