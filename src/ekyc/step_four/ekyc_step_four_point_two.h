#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include "ekyc/helpers/debouncer.h"
#include "platform/ui/page.h"

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace ekyc {

class DetailKestalTIV;
class EKycButtonAction;
class EKycCheckedButtons;
class EKycChooseAddress;
class EKycChooseAddressLoading;
class EKycChooseBranch;
class EKycEditText;
class EKycFourPointTwoCardSlot;
class EKycFourPointTwoDelivery;
class EKycMediumText;
class EKycMultipleCards;
class EKycOpenVirtualCard;
class EKycSingleCard;
class EKycStepFourNotifier;
class EKycStepFourTitleContentWithDot;
class EKycTextLine;

// Step 4.2: the account's number and fees, the digital-banking login and e-mail, the debit and
// virtual cards, where the card is delivered or which branch serves the customer, and the
// referrer. Every answer goes into the step-four state holder; the page only draws it.
class EKycStepFourPointTwo : public platform::Page {
    Q_OBJECT
public:
    static constexpr int kReferrerDelayMs = 700;

    EKycStepFourPointTwo();
    ~EKycStepFourPointTwo() override;

    const QString& baseUrl() const { return baseUrl_; }
    bool isBaseUrlLoaded() const { return isBaseUrlLoaded_; }
    // 0 "Tại địa chỉ hiện tại", 1 "Tại chi nhánh": what the request holds.
    int selectedDeliveryIndex() const;
    bool isShowDetail() const { return isShowDetail_; }

    QString accountText() const;
    // "" while the fee row is not shown.
    QString feeText() const;
    static QString feeTextOf(const QString& amount, const QString& currency);

    QWidget* detailButton() const { return detailButton_; }
    DetailKestalTIV* detailPanel() const { return detail_; }
    EKycEditText* userNameField() const { return userName_; }
    EKycEditText* emailField() const { return email_; }
    EKycCheckedButtons* cardQuestion() const { return cardQuestion_; }
    QString shownCardError() const;
    QString shownNameInCard() const;
    // The card widget in place: the list, the single card or the spinner; none when hidden.
    EKycMultipleCards* multipleCards() const;
    EKycSingleCard* singleCard() const;
    QWidget* cardProgress() const;
    // None while the debit card is declined.
    EKycOpenVirtualCard* virtualCard() const;
    EKycCheckedButtons* deliveryChoice() const;
    EKycChooseAddress* deliveryAddress() const;
    EKycChooseAddressLoading* deliveryAddressLoading() const;
    // The branch choosers in their three places; none where not shown.
    EKycChooseBranch* deliveryBranch() const;
    EKycChooseBranch* secondBranch() const;
    EKycChooseBranch* transactionBranch() const;
    // The branch title of the block shown without a physical card.
    QWidget* transactionBranchTitle() const;
    EKycEditText* referrerField() const { return referrer_; }
    QString shownReferrerName() const;
    QString shownReferrerError() const;
    EKycButtonAction* continueButton() const { return continue_; }

protected:
    void onInserted() override;
    void build() override;

private:
    void layOut(EKycStepFourNotifier* holder);
    void addAccountSection(QVBoxLayout* column);
    void addDigitalBankingSection(QVBoxLayout* column, EKycStepFourNotifier* holder);
    void addCardSection(QVBoxLayout* column, EKycStepFourNotifier* holder);
    void addReferrerSection(QVBoxLayout* column, EKycStepFourNotifier* holder);

    void onLoadLanded(EKycStepFourNotifier* holder);
    // Brings the first control at fault into view.
    void showFirstFault();
    void onCardAnswered(int index);
    void onReferrerChanged(const QString& code);
    QCoro::Task<> loadBaseUrl();

    QString baseUrl_;
    bool isBaseUrlLoaded_ = false;
    Debouncer debouncer_{kReferrerDelayMs};
    bool isShowDetail_ = false;

    EKycStepFourTitleContentWithDot* accountNumber_ = nullptr;
    QWidget* feeRow_ = nullptr;
    EKycStepFourTitleContentWithDot* fee_ = nullptr;
    QWidget* detailButton_ = nullptr;
    QWidget* detailGap_ = nullptr;
    DetailKestalTIV* detail_ = nullptr;
    EKycEditText* userName_ = nullptr;
    EKycEditText* email_ = nullptr;
    EKycCheckedButtons* cardQuestion_ = nullptr;
    EKycTextLine* cardError_ = nullptr;
    QWidget* nameInCardRow_ = nullptr;
    EKycStepFourTitleContentWithDot* nameInCard_ = nullptr;
    QWidget* cardGapAbove_ = nullptr;
    std::unique_ptr<EKycFourPointTwoCardSlot> cards_;
    QWidget* cardGapBelow_ = nullptr;
    EKycOpenVirtualCard* virtualCard_ = nullptr;
    std::unique_ptr<EKycFourPointTwoDelivery> delivery_;
    QWidget* referrerGap_ = nullptr;
    EKycEditText* referrer_ = nullptr;
    EKycMediumText* referrerName_ = nullptr;
    EKycTextLine* referrerError_ = nullptr;
    EKycButtonAction* continue_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    // The load the choosers were made from.
    int choosersLoad_ = -1;
};

}  // namespace ekyc
