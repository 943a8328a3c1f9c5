#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_column.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "platform/async/unawaited.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {
const QString& kChoose = EKycChooseAddress::kChoose;
}

EKycChooseBranch::EKycChooseBranch(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    layOut();
    loadCity();
}

void EKycChooseBranch::layOut() {
    provinceBox_ = new EKycChooseBox(kChoose, [this] { platform::unawaited(openCityDialog()); });
    districtBox_ =
        new EKycChooseBox(kChoose, [this] { platform::unawaited(openDistrictDialog()); });
    branchBox_ = new EKycChooseBox(kChoose, [this] { platform::unawaited(openBranchDialog()); });

    address_ = new QWidget();
    auto* address = new QVBoxLayout(address_);
    address->setContentsMargins(0, 16, 0, 0);
    address->setSpacing(0);
    address->addWidget(
        new EKycMediumText(QStringLiteral("Địa chỉ chi tiết"), 14, 400, false, Qt::AlignLeft));
    address->addSpacing(11);
    addressText_ = new EKycMediumText(QString(), 14, 400, false, Qt::AlignLeft);
    addressText_->setObjectName(QStringLiteral("branchAddress"));
    address->addWidget(addressText_);
    address_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new EKycMediumText(QStringLiteral("Tỉnh/ Thành phố"), 14, 400, false, Qt::AlignLeft));
    column->addSpacing(18);
    column->addWidget(provinceBox_);
    column->addSpacing(16);
    column->addWidget(EKycChooseColumn::pair(
        EKycChooseColumn::make(QStringLiteral("Quận huyện"), districtBox_, true),
        EKycChooseColumn::make(QStringLiteral("Chi nhánh"), branchBox_, true)));
    column->addWidget(address_);
    column->addSpacing(11);
}

void EKycChooseBranch::loadCity() {
    provinceItems_.clear();
    const QString& provinceCode = options_.initialProvinceCode;
    const QString& districtCode = options_.initialDistrictCode;
    const QString& branchCode = options_.initialBranchCode;
    for (const ProvinceInfos& province : options_.provinceList) {
        if (!provinceCode.isEmpty() && province.provinceCode == provinceCode) {
            selectedProvinceCode_ = province.provinceCode;
            provinceBox_->setText(province.provinceName);
        }
        if (!districtCode.isEmpty()) {
            for (const DistrictsInfos& district : province.districtsInfos) {
                if (district.districtCode == districtCode) {
                    selectedDistrictCode_ = district.districtCode;
                    districtBox_->setText(district.districtName);
                }
                if (branchCode.isEmpty()) {
                    continue;
                }
                for (const BranchInfos& branch : district.branchInfos) {
                    if (branch.branchCode == branchCode) {
                        selectedBranchCode_ = branch.branchCode;
                        branchBox_->setText(branch.branchName);
                        setBranchAddressText(branch.branchAddress);
                    }
                }
            }
        }
        provinceItems_ << EKycSearchableListModel(province.provinceCode, province.provinceName);
    }
}

void EKycChooseBranch::setBranchAddressText(const QString& text) {
    branchAddressText_ = text;
    addressText_->setText(text);
    address_->setVisible(!text.isEmpty());
}

QCoro::Task<> EKycChooseBranch::openCityDialog() {
    QPointer<EKycChooseBranch> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), provinceItems_);
    if (!self || !picked) {
        co_return;
    }
    districtItems_ = EKycAddressCatalogue::districts(options_.provinceList, picked->itemCode);
    selectedProvinceCode_ = picked->itemCode;
    provinceBox_->setText(picked->itemName);
    districtBox_->setText(kChoose);
    branchBox_->setText(kChoose);
    setBranchAddressText(QString());
    if (options_.onProvinceSelected) {
        options_.onProvinceSelected(*picked);
    }
}

QCoro::Task<> EKycChooseBranch::openDistrictDialog() {
    if (districtItems_.isEmpty()) {
        districtItems_ =
            EKycAddressCatalogue::districts(options_.provinceList, selectedProvinceCode_);
    }
    QPointer<EKycChooseBranch> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), districtItems_);
    if (!self || !picked) {
        co_return;
    }
    branchItems_ = EKycAddressCatalogue::branches(options_.provinceList, selectedProvinceCode_,
                                                  picked->itemCode);
    selectedDistrictCode_ = picked->itemCode;
    districtBox_->setText(picked->itemName);
    branchBox_->setText(kChoose);
    setBranchAddressText(QString());
    if (options_.onDistrictSelected) {
        options_.onDistrictSelected(*picked);
    }
}

QCoro::Task<> EKycChooseBranch::openBranchDialog() {
    if (branchItems_.isEmpty()) {
        branchItems_ = EKycAddressCatalogue::branches(options_.provinceList, selectedProvinceCode_,
                                                      selectedDistrictCode_);
    }
    QPointer<EKycChooseBranch> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), branchItems_);
    if (!self || !picked) {
        co_return;
    }
    selectedBranchCode_ = picked->itemCode;
    branchBox_->setText(picked->itemName);
    setBranchAddressText(EKycAddressCatalogue::branchAddress(
        options_.provinceList, selectedProvinceCode_, selectedDistrictCode_, picked->itemCode));
    if (options_.onBranchSelected) {
        options_.onBranchSelected(*picked);
    }
}

}  // namespace ekyc
