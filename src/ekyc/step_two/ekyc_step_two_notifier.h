#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "ekyc/components/ekyc_drop_down_button_model.h"
#include "ekyc/step_two/account_list/ekyc_account_list_model.h"
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_model.h"
#include "platform/ui/build_context.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

struct SearchSpecialAccountResponseModel;

// Step two's state: which kind of account number the customer wants, the wanted ending and its
// length range, the numbers found grouped by length, and the three calls of the step. After a
// successful choice it opens the next page by the resume value the page was opened with.
class EKycStepTwoNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    static inline const QString kPhoneNumberType =
        QStringLiteral("SPECIAL_NUMBER_TYPE_PHONE_NUMBER");
    static inline const QString kTailNumberType = QStringLiteral("SPECIAL_NUMBER_TYPE_TAIL_NUMBER");

    using ChangeNotifier::ChangeNotifier;

    const QString& lastStep() const { return lastStep_; }
    void setLastStep(const QString& value);

    const QString& specialNumberType() const { return specialNumberType_; }
    void setSpecialNumberType(const QString& value);

    const QString& tailNumber() const { return tailNumber_; }
    // Stored silently: the field the customer types in already shows it.
    void setTailNumber(const QString& value) { tailNumber_ = value; }

    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool value);

    void initTailNumberTypeDropDownButtonList();
    const QList<EKycDropDownButtonModel>& tailNumberTypes() const { return tailNumberTypes_; }
    int selectedTailNumberType() const { return selectedTailNumberType_; }
    // An index outside the four ranges is ignored.
    void setSelectedTailNumberType(int index);

    const QList<EKycAccountListModel>& accountList() const { return accountList_; }

    bool isLoadingUnselectedAccount() const { return isLoadingUnselectedAccount_; }
    void setIsLoadingUnselectedAccount(bool value);

    const QList<EKycStepTwoSelectButtonModel>& selectButtons() const { return selectButtons_; }
    int selectedEKycStepTwoSelectButtonIndex() const {
        return selectedEKycStepTwoSelectButtonIndex_;
    }
    void setSelectedEKycStepTwoSelectButtonIndex(int index);

    const QString& selectingAccountNumber() const { return selectingAccountNumber_; }
    void setSelectingAccountNumber(const QString& value);

    // A call that reserves or releases a number at the bank is out: a pick, the phone number's
    // selection or the decline.
    bool isChoosing() const;

    // The account length of the chosen length button; 0 when there is none.
    int getCurrentSelectedAccountLength() const;

    // Keeps the phone number as the account number, or searches numbers with the wanted ending.
    QCoro::Task<> searchSpecialAccount(platform::BuildContext context);
    QCoro::Task<> selectSpecialAccount(platform::BuildContext context, EKycAccountListModel row);
    // Declines a special number.
    QCoro::Task<> uselectedSpecialAccount(platform::BuildContext context);

    // Pushes the page where the application goes on, by lastStep; for a step it does not know, the
    // generic error toast instead.
    void navigateStep(const platform::BuildContext& context);

private:
    // A search, selection or decline is running; a second one is ignored until it ends.
    bool isBusy() const;
    QCoro::Task<> selectPhoneNumber(platform::BuildContext context);
    QCoro::Task<> searchTailNumber();
    void fillResults(const SearchSpecialAccountResponseModel& answer);
    void replaceResults(QList<EKycAccountListModel> rows,
                        QList<EKycStepTwoSelectButtonModel> buttons);

    QString lastStep_;
    QString specialNumberType_ = kPhoneNumberType;
    QString tailNumber_;
    bool isLoading_ = false;
    QList<EKycDropDownButtonModel> tailNumberTypes_;
    int selectedTailNumberType_ = 0;
    QList<EKycAccountListModel> accountList_;
    bool isLoadingUnselectedAccount_ = false;
    int selectedEKycStepTwoSelectButtonIndex_ = 0;
    QList<EKycStepTwoSelectButtonModel> selectButtons_;
    QString selectingAccountNumber_;
    bool isSelectingPhoneNumber_ = false;
};

}  // namespace ekyc
