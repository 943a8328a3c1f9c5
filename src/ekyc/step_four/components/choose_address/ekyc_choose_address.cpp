#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_column.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"
#include "platform/log/debug_log.h"
#include "platform/ui/navigator.h"

namespace ekyc {

EKycChooseAddress::EKycChooseAddress(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    platform::DebugLog::print(QStringLiteral("CCCC"));
    layOut();
    loadCity();
    setDetailAddress(options_.detailAddress);
    setShowDetailError(options_.showDetailError);
}

void EKycChooseAddress::layOut() {
    provinceBox_ = new EKycChooseBox(kChoose, [this] { platform::unawaited(openCityDialog()); });
    districtBox_ =
        new EKycChooseBox(kChoose, [this] { platform::unawaited(openDistrictDialog()); });
    wardBox_ = new EKycChooseBox(kChoose, [this] { platform::unawaited(openWardDialog()); });

    detail_ = new EKycTextField();
    detail_->setObjectName(QStringLiteral("detailAddress"));
    detail_->setPlaceholderText(QStringLiteral("Nhập địa chỉ chi tiết"));
    detail_->setMaxLength(kDetailMaxLength);
    connect(detail_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (options_.onDetailChanged) {
            options_.onDetailChanged(text);
        }
    });
    connect(detail_, &EKycTextField::focusLost, this, [this] {
        if (options_.onDetailFocusLost) {
            options_.onDetailFocusLost();
        }
    });

    error_ = new EKycTextLine(QStringLiteral("Vui lòng nhập trường này"), EKycFonts::kMedium, 12,
                              400, EKycColors::red());
    errorGap_ = new QWidget();
    errorGap_->setFixedHeight(8);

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
        EKycChooseColumn::make(QStringLiteral("Phường xã"), wardBox_, true)));
    column->addSpacing(16);
    column->addWidget(
        new EKycMediumText(QStringLiteral("Địa chỉ chi tiết"), 14, 400, false, Qt::AlignLeft));
    column->addSpacing(11);
    column->addWidget(detail_);
    column->addWidget(errorGap_);
    column->addWidget(error_);
}

void EKycChooseAddress::loadCity() {
    provinceItems_.clear();
    const QString& provinceCode = options_.initialProvinceCode;
    const QString& districtCode = options_.initialDistrictCode;
    const QString& wardCode = options_.initialWardCode;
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
                if (wardCode.isEmpty()) {
                    continue;
                }
                for (const WardsInfos& ward : district.wardsInfos) {
                    if (ward.wardCode == wardCode) {
                        selectedWardCode_ = ward.wardCode;
                        wardBox_->setText(ward.wardName);
                    }
                }
            }
        }
        provinceItems_ << EKycSearchableListModel(province.provinceCode, province.provinceName);
    }
}

void EKycChooseAddress::setDetailAddress(const QString& text) {
    // Unchanged text keeps the cursor of a field being typed in.
    if (detail_->text() != text) {
        detail_->setText(text);
    }
}

void EKycChooseAddress::setShowDetailError(bool show) {
    errorGap_->setVisible(show);
    error_->setVisible(show);
}

bool EKycChooseAddress::showsDetailError() const {
    return !error_->isHidden();
}

QCoro::Task<> EKycChooseAddress::openCityDialog() {
    QPointer<EKycChooseAddress> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), provinceItems_);
    if (!self || !picked) {
        co_return;
    }
    districtItems_ = EKycAddressCatalogue::districts(options_.provinceList, picked->itemCode);
    selectedProvinceCode_ = picked->itemCode;
    provinceBox_->setText(picked->itemName);
    districtBox_->setText(kChoose);
    wardBox_->setText(kChoose);
    if (options_.onProvinceSelected) {
        options_.onProvinceSelected(*picked);
    }
}

QCoro::Task<> EKycChooseAddress::openDistrictDialog() {
    if (districtItems_.isEmpty()) {
        districtItems_ =
            EKycAddressCatalogue::districts(options_.provinceList, selectedProvinceCode_);
    }
    QPointer<EKycChooseAddress> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), districtItems_);
    if (!self || !picked) {
        co_return;
    }
    wardItems_ =
        EKycAddressCatalogue::wards(options_.provinceList, selectedProvinceCode_, picked->itemCode);
    selectedDistrictCode_ = picked->itemCode;
    districtBox_->setText(picked->itemName);
    wardBox_->setText(kChoose);
    if (options_.onDistrictSelected) {
        options_.onDistrictSelected(*picked);
    }
}

QCoro::Task<> EKycChooseAddress::openWardDialog() {
    if (wardItems_.isEmpty()) {
        wardItems_ = EKycAddressCatalogue::wards(options_.provinceList, selectedProvinceCode_,
                                                 selectedDistrictCode_);
    }
    QPointer<EKycChooseAddress> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), wardItems_);
    if (!self || !picked) {
        co_return;
    }
    selectedWardCode_ = picked->itemCode;
    wardBox_->setText(picked->itemName);
    if (options_.onWardSelected) {
        options_.onWardSelected(*picked);
    }
}

}  // namespace ekyc
