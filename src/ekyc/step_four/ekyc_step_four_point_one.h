#pragma once

#include "platform/ui/page.h"

class QScrollArea;
class QVBoxLayout;

namespace ekyc {

class EKycButtonAction;
class EKycCheckboxRow;
class EKycCheckedButtons;
class EKycChooseAddress;
class EKycDropDownButton;
class EKycMediumText;
class EKycStepFourNotifier;

// Step 4.1: additional information. Gender, the US-person question, the permanent and current
// addresses and the purpose of the account, written into the 4.1 request of the step-four
// state holder; "Tiếp tục" sends them and opens page 4.2.
class EKycStepFourPointOne : public platform::Page {
    Q_OBJECT
public:
    EKycStepFourPointOne();

    EKycCheckedButtons* genderButtons() const { return gender_; }
    EKycCheckedButtons* usPersonButtons() const { return usPerson_; }
    // The loading chooser until the record is loaded, then the permanent-address chooser.
    QWidget* permanentAddress() const { return permanent_; }
    EKycCheckboxRow* sameAddressBox() const { return sameAddress_; }
    EKycMediumText* sameAddressLine() const { return sameAddressLine_; }
    // Only while the box is unticked.
    EKycChooseAddress* currentAddress() const { return current_; }
    EKycDropDownButton* usesDropDown() const { return uses_; }
    EKycButtonAction* continueButton() const { return continue_; }

protected:
    void onInserted() override;
    void build() override;

private:
    void layOut(EKycStepFourNotifier* holder);
    // Gender and the US-person question.
    void addPersonSection(QVBoxLayout* column, EKycStepFourNotifier* holder);
    // The permanent and current addresses.
    void addAddressSection(QVBoxLayout* column, EKycStepFourNotifier* holder);
    // The purpose of the account and "Tiếp tục".
    void addTransactionSection(QVBoxLayout* column, EKycStepFourNotifier* holder);
    void showPermanentAddress(EKycStepFourNotifier* holder);
    void showCurrentAddress(EKycStepFourNotifier* holder);
    EKycChooseAddress* makePermanentAddress(EKycStepFourNotifier* holder);
    EKycChooseAddress* makeCurrentAddress(EKycStepFourNotifier* holder);
    // Brings the first box or field at fault into view.
    void showFirstFault();

    EKycCheckedButtons* gender_ = nullptr;
    EKycCheckedButtons* usPerson_ = nullptr;
    QVBoxLayout* permanentSlot_ = nullptr;
    QWidget* permanent_ = nullptr;
    EKycChooseAddress* permanentChooser_ = nullptr;
    EKycCheckboxRow* sameAddress_ = nullptr;
    QWidget* sameAddressRow_ = nullptr;
    EKycMediumText* sameAddressLine_ = nullptr;
    QVBoxLayout* currentSlot_ = nullptr;
    EKycChooseAddress* current_ = nullptr;
    EKycDropDownButton* uses_ = nullptr;
    EKycButtonAction* continue_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    // The load the choosers were made from.
    int choosersLoad_ = -1;
};

}  // namespace ekyc
