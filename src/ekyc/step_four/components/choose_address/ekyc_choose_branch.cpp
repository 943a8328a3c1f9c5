/*
 * Builds the branch chooser on EKycChooseLevels, with branches as the lowest level, and keeps an
 * address row under it in step with the chosen branch. Each level's callback is wrapped so that
 * the address row is refreshed before the caller's callback runs. A pick also reports the cleared
 * lower levels, so the refresh can run several times for one pick. Each run reads the levels'
 * codes after they have all been updated.
 */
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_levels.h"

namespace ekyc {

EKycChooseBranch::EKycChooseBranch(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    // Showing the address right after layout lets an initial branch code, already matched by the
    // levels' constructor, appear without a pick.
    layOut();
    showBranchAddress();
}

void EKycChooseBranch::layOut() {
    EKycChooseLevels::Options levels;
    levels.provinceList = options_.provinceList;
    levels.leafLabel = QStringLiteral("Chi nhánh");
    levels.leaves = &EKycChooseLevels::branchesOf;
    levels.initialCodes = {options_.initialProvinceCode, options_.initialDistrictCode,
                           options_.initialBranchCode};
    const std::array<OnSelected, EKycChooseLevels::kLevels> callers = {
        options_.onProvinceSelected, options_.onDistrictSelected, options_.onBranchSelected};
    for (int level = 0; level < EKycChooseLevels::kLevels; ++level) {
        // The address is shown before the caller hears of the pick.
        levels.onSelected[level] = [self = QPointer<EKycChooseBranch>(this),
                                    caller = callers[level]](const EKycSearchableListModel& entry) {
            // self is null once this chooser has been destroyed, and then only the caller is told.
            if (self) {
                self->showBranchAddress();
            }
            if (caller) {
                caller(entry);
            }
        };
    }
    levels_ = new EKycChooseLevels(levels);

    address_ = new QWidget();
    auto* address = EKycPageLayout::columnOf(address_, {.top = 16});
    address->addWidget(
        new EKycMediumText(QStringLiteral("Địa chỉ chi tiết"), 14, 400, false, Qt::AlignLeft));
    address->addSpacing(11);
    addressText_ = new EKycMediumText(QString(), 14, 400, false, Qt::AlignLeft);
    addressText_->setObjectName(QStringLiteral("branchAddress"));
    address->addWidget(addressText_);
    // Stays hidden until showBranchAddress finds a non-empty address.
    address_->hide();

    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(levels_);
    column->addWidget(address_);
    column->addSpacing(11);
}

void EKycChooseBranch::showBranchAddress() {
    const QString& branchCode = levels_->selectedCode(EKycChooseLevels::kLeaf);
    // With no branch code the catalogue is not asked. For example, a new province pick clears the
    // branch, so the text becomes empty and the row hides.
    branchAddressText_ =
        branchCode.isEmpty()
            ? QString()
            : EKycAddressCatalogue::branchAddress(
                  options_.provinceList, levels_->selectedCode(EKycChooseLevels::kProvince),
                  levels_->selectedCode(EKycChooseLevels::kDistrict), branchCode);
    addressText_->setText(branchAddressText_);
    address_->setVisible(!branchAddressText_.isEmpty());
}

void EKycChooseBranch::markMissing(bool mark) {
    levels_->markMissing(mark);
}

EKycChooseBox* EKycChooseBranch::firstFault() const {
    return levels_->firstMarked();
}

EKycChooseBox* EKycChooseBranch::provinceBox() const {
    return levels_->box(EKycChooseLevels::kProvince);
}

EKycChooseBox* EKycChooseBranch::districtBox() const {
    return levels_->box(EKycChooseLevels::kDistrict);
}

EKycChooseBox* EKycChooseBranch::branchBox() const {
    return levels_->box(EKycChooseLevels::kLeaf);
}

}  // namespace ekyc
