/*
 * Lays out page 4.2's delivery section and keeps its choosers in step with the notifier. The two
 * make*Block calls must run before build, since build uses the blocks, button group and slot
 * layouts they store. Each build shows one block and then makes or deletes each chooser from three
 * facts: the lead record is loaded, the debit card is wanted, and which delivery option the
 * request holds. A chooser that stays is refreshed rather than remade. Every chooser writes
 * through EKycRequestWriter into the 4.2 request. A delivery pick sets the request directly and
 * calls the rebuild callback.
 */
#include "ekyc/step_four/ekyc_four_point_two_delivery.h"

#include <QVBoxLayout>
#include <QWidget>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_house.h"
#include "ekyc/step_four/ekyc_drop_widget.h"
#include "ekyc/step_four/ekyc_request_writer.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_options.h"
#include "ekyc/step_four/four_point_checks.h"

namespace ekyc {

namespace {

// The same title heads the second branch part of the delivery block and the transaction block.
const QString kBranchTitle = QStringLiteral("Lựa chọn chi nhánh thuận tiện giao dịch");

}  // namespace

EKycFourPointTwoDelivery::EKycFourPointTwoDelivery(EKycStepFourNotifier* holder,
                                                   std::function<void()> rebuild)
    : holder_(holder), rebuild_(std::move(rebuild)) {}

// With no request record yet the answer is 0, so the address option shows as picked.
int EKycFourPointTwoDelivery::selectedIndex(EKycStepFourNotifier* holder) {
    const auto* request = holder->fourPointTwoRequestModel();
    return request && !request->isReceiveAtHome ? 1 : 0;
}

QWidget* EKycFourPointTwoDelivery::makeDeliveryBlock() {
    auto* block = new QWidget();
    auto* column = EKycPageLayout::columnOf(block);
    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleWithHouse(
        QStringLiteral("Lựa chọn địa chỉ nhận thẻ"), QStringLiteral(" (Miễn phí vận chuyển)"))));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycMediumText(
        QStringLiteral("Tôi muốn nhận thẻ tại"), 14, 400, false, Qt::AlignLeft)));
    column->addSpacing(16);
    // The initial index 0 is corrected by every build from the request.
    deliveryChoice_ = new EKycCheckedButtons(
        EKycStepFourOptions::deliveryOptions(),
        [this](const EKycCheckedButtonModel& option) { onDeliveryPicked(option.index); }, 0);
    column->addWidget(EKycPageLayout::betweenSides(deliveryChoice_));
    column->addSpacing(16);
    auto* slot = new QWidget();
    // The choosers stand between the side gaps.
    deliverySlot_ = EKycPageLayout::columnOf(slot, {.left = 16, .right = 16});
    column->addWidget(slot);

    // The second branch part sits below the delivery slot inside the delivery block. buildBranches
    // shows it only for delivery to the address.
    secondBranchPart_ = new QWidget();
    auto* second = EKycPageLayout::columnOf(secondBranchPart_);
    second->addSpacing(16);
    secondBranchTitle_ =
        EKycPageLayout::betweenSides(new EKycStepFourTitleWithHouse(kBranchTitle, QString()));
    second->addWidget(secondBranchTitle_);
    second->addSpacing(16);
    auto* secondSlot = new QWidget();
    secondBranchSlot_ = EKycPageLayout::columnOf(secondSlot, {.left = 16, .right = 16});
    second->addWidget(secondSlot);
    column->addWidget(secondBranchPart_);
    deliveryBlock_ = block;
    return block;
}

QWidget* EKycFourPointTwoDelivery::makeTransactionBlock() {
    auto* block = new QWidget();
    auto* column = EKycPageLayout::columnOf(block);
    column->addSpacing(16);
    transactionTitle_ =
        EKycPageLayout::betweenSides(new EKycStepFourTitleWithHouse(kBranchTitle, QString()));
    column->addWidget(transactionTitle_);
    column->addSpacing(16);
    auto* slot = new QWidget();
    transactionSlot_ = EKycPageLayout::columnOf(slot, {.left = 16, .right = 16});
    column->addWidget(slot);
    transactionBlock_ = block;
    return block;
}

// Both blocks are toggled on every build, so exactly one is visible. The button group is reset
// from the request each time, which also undoes a pick whose write found no record.
void EKycFourPointTwoDelivery::build() {
    const bool loaded = holder_->isLeadInfoLoaded();
    const bool delivery = holder_->isDebitCardWanted();
    const bool atAddress = delivery && selectedIndex(holder_) == 0;
    deliveryBlock_->setVisible(delivery);
    transactionBlock_->setVisible(!delivery);
    deliveryChoice_->setSelectedIndex(selectedIndex(holder_));
    buildAddress(atAddress, loaded);
    buildBranches(delivery, atAddress, loaded);
}

void EKycFourPointTwoDelivery::dropChoosers() {
    dropWidget(deliveryAddress_);
    dropWidget(deliveryBranch_);
    dropWidget(secondBranch_);
    dropWidget(transactionBranch_);
}

// Three outcomes: address picked but record not loaded gives the loading placeholder only; address
// picked and loaded gives the chooser only; anything else gives neither.
void EKycFourPointTwoDelivery::buildAddress(bool atAddress, bool loaded) {
    if (!atAddress || loaded) {
        dropWidget(deliveryAddressLoading_);
    }
    if (!atAddress || !loaded) {
        dropWidget(deliveryAddress_);
    }
    if (atAddress && !loaded && !deliveryAddressLoading_) {
        deliveryAddressLoading_ = new EKycChooseAddressLoading();
        deliverySlot_->addWidget(deliveryAddressLoading_);
    }
    if (atAddress && loaded && !deliveryAddress_) {
        deliveryAddress_ = makeAddressChooser();
        deliverySlot_->addWidget(deliveryAddress_);
    }
    // A kept chooser is not remade. Its detail text, detail error and missing-field marks are
    // pushed again from the notifier on each build.
    if (deliveryAddress_) {
        const auto* request = holder_->fourPointTwoRequestModel();
        deliveryAddress_->setDetailAddress(request ? request->receiveAtHomeDetail : QString());
        deliveryAddress_->setShowDetailError(holder_->isReceiveAtCurrentAddressAddressError());
        deliveryAddress_->markMissing(holder_->isFourPointTwoChecked());
    }
}

void EKycFourPointTwoDelivery::buildBranches(bool delivery, bool atAddress, bool loaded) {
    // A branch chooser made before the catalogue arrived would keep an empty list: it is made
    // again once the record is loaded.
    const bool atBranch = delivery && selectedIndex(holder_) == 1;
    // The chooser goes when the branch option is not picked, or when it was made on the other side
    // of a load than now. For example, one made while unloaded is dropped once loaded is true and
    // made again with the catalogue.
    if (!atBranch || (deliveryBranch_ && deliveryBranchLoaded_ != loaded)) {
        dropWidget(deliveryBranch_);
    }
    if (atBranch && !deliveryBranch_) {
        deliveryBranch_ = makeBranchChooser();
        deliveryBranchLoaded_ = loaded;
        deliverySlot_->addWidget(deliveryBranch_);
    }
    if (deliveryBranch_) {
        deliveryBranch_->markMissing(holder_->isFourPointTwoChecked());
    }

    // The part shows as soon as the address is picked, but its title and chooser wait for the
    // load.
    secondBranchPart_->setVisible(atAddress);
    secondBranchTitle_->setVisible(loaded);
    if (!atAddress || !loaded) {
        dropWidget(secondBranch_);
    }
    if (atAddress && loaded && !secondBranch_) {
        secondBranch_ = makeBranchChooser();
        secondBranchSlot_->addWidget(secondBranch_);
    }

    // The transaction chooser exists only without the debit card and after the load. All three
    // branch choosers write the same receiveCardBranchCode.
    if (delivery || !loaded) {
        dropWidget(transactionBranch_);
    }
    if (!delivery && loaded && !transactionBranch_) {
        transactionBranch_ = makeBranchChooser();
        transactionSlot_->addWidget(transactionBranch_);
    }
}

// Each level callback writes both code and name of the picked entry into the receive-at-home
// fields, and an empty entry clears both.
EKycChooseAddress* EKycFourPointTwoDelivery::makeAddressChooser() {
    // Seeded from the delivery address of the request, which is what the submission sends.
    EKycStepFourNotifier* holder = holder_;
    const auto* request = holder->fourPointTwoRequestModel();
    EKycChooseAddress::Options options;
    options.provinceList = holder->provinceInfos();
    if (request) {
        options.initialProvinceCode = request->receiveAtHomeProvinceCode;
        options.initialDistrictCode = request->receiveAtHomeDistrictCode;
        options.initialWardCode = request->receiveAtHomeWardsCode;
        options.detailAddress = request->receiveAtHomeDetail;
    }
    options.showDetailError = holder->isReceiveAtCurrentAddressAddressError();
    using R = FourPointTwoRequestModel;
    const EKycRequestWriter write(holder);
    options.onProvinceSelected =
        write.level(&R::receiveAtHomeProvinceCode, &R::receiveAtHomeProvince);
    options.onDistrictSelected =
        write.level(&R::receiveAtHomeDistrictCode, &R::receiveAtHomeDistrict);
    options.onWardSelected = write.level(&R::receiveAtHomeWardsCode, &R::receiveAtHomeWards);
    options.onDetailChanged = write.field(&R::receiveAtHomeDetail);
    // Losing focus sets the detail error when there is no record or the street is missing. The
    // setter notifies listeners, so the page redraws with the error.
    options.onDetailFocusLost = [holder] {
        const auto* r = holder->fourPointTwoRequestModel();
        holder->setIsReceiveAtCurrentAddressAddressError(
            !r || FourPointChecks::isStreetMissing(r->receiveAtHomeDetail));
    };
    return new EKycChooseAddress(options);
}

// Unloaded or without a record, the chooser gets an empty province list and no initial codes. This
// is why buildBranches remakes the delivery branch chooser after the load.
EKycChooseBranch* EKycFourPointTwoDelivery::makeBranchChooser() {
    EKycChooseBranch::Options options;
    const auto* request = holder_->fourPointTwoRequestModel();
    if (holder_->isLeadInfoLoaded() && request) {
        // Shows the branch that the request sends, wherever in the catalogue it stands.
        options.provinceList = holder_->branchProvinceInfos();
        // branchPlace finds the province and district that hold the request's branch code, so the
        // chooser opens on that branch.
        const auto place =
            EKycAddressCatalogue::branchPlace(options.provinceList, request->receiveCardBranchCode);
        options.initialProvinceCode = place.provinceCode;
        options.initialDistrictCode = place.districtCode;
        options.initialBranchCode = request->receiveCardBranchCode;
    }
    // A new province or district clears the branch through this callback too.
    options.onBranchSelected =
        [branch =
             EKycRequestWriter(holder_).field(&FourPointTwoRequestModel::receiveCardBranchCode)](
            const EKycSearchableListModel& entry) { branch(entry.itemCode); };
    return new EKycChooseBranch(options);
}

// Index 0 means receive at home and any other index means at a branch. The write does not notify
// the holder, so rebuild_ redraws the page. Without a record nothing is written, and the rebuild
// resets the buttons.
void EKycFourPointTwoDelivery::onDeliveryPicked(int index) {
    if (auto* request = holder_->fourPointTwoRequestModel()) {
        request->isReceiveAtHome = index == 0;
    }
    rebuild_();
}

}  // namespace ekyc
