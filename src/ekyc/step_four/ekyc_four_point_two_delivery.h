#pragma once

#include <QPointer>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace ekyc {

class EKycCheckedButtons;
class EKycChooseAddress;
class EKycChooseAddressLoading;
class EKycChooseBranch;
class EKycStepFourNotifier;

// Page 4.2's delivery section: with the debit card wanted, where the card goes (the delivery
// address or a branch) and the branch for transactions; otherwise that branch alone. The
// choosers are seeded from the 4.2 request and write into it; they are made anew after a load.
class EKycFourPointTwoDelivery {
public:
    // `rebuild` redraws the page after a change the holder does not notify.
    EKycFourPointTwoDelivery(EKycStepFourNotifier* holder, std::function<void()> rebuild);

    // 0 "Tại địa chỉ hiện tại", 1 "Tại chi nhánh": what the request holds.
    static int selectedIndex(EKycStepFourNotifier* holder);

    // The block shown with the debit card wanted, and the one shown otherwise.
    QWidget* makeDeliveryBlock();
    QWidget* makeTransactionBlock();
    void build();
    // A load landed: the choosers go, to be made anew from the request.
    void dropChoosers();

    EKycCheckedButtons* deliveryChoice() const { return deliveryChoice_; }
    EKycChooseAddress* deliveryAddress() const { return deliveryAddress_; }
    EKycChooseAddressLoading* deliveryAddressLoading() const { return deliveryAddressLoading_; }
    EKycChooseBranch* deliveryBranch() const { return deliveryBranch_; }
    EKycChooseBranch* secondBranch() const { return secondBranch_; }
    EKycChooseBranch* transactionBranch() const { return transactionBranch_; }
    QWidget* transactionTitle() const { return transactionTitle_; }

private:
    void buildAddress(bool atAddress, bool loaded);
    void buildBranches(bool delivery, bool atAddress, bool loaded);
    void onDeliveryPicked(int index);
    EKycChooseAddress* makeAddressChooser();
    EKycChooseBranch* makeBranchChooser();

    EKycStepFourNotifier* holder_;
    std::function<void()> rebuild_;
    QWidget* deliveryBlock_ = nullptr;
    EKycCheckedButtons* deliveryChoice_ = nullptr;
    QVBoxLayout* deliverySlot_ = nullptr;
    QWidget* secondBranchPart_ = nullptr;
    QWidget* secondBranchTitle_ = nullptr;
    QVBoxLayout* secondBranchSlot_ = nullptr;
    QWidget* transactionBlock_ = nullptr;
    QWidget* transactionTitle_ = nullptr;
    QVBoxLayout* transactionSlot_ = nullptr;
    QPointer<EKycChooseAddress> deliveryAddress_;
    QPointer<EKycChooseAddressLoading> deliveryAddressLoading_;
    QPointer<EKycChooseBranch> deliveryBranch_;
    QPointer<EKycChooseBranch> secondBranch_;
    QPointer<EKycChooseBranch> transactionBranch_;
    // Whether the delivery branch chooser was made with the loaded catalogue.
    bool deliveryBranchLoaded_ = false;
};

}  // namespace ekyc
