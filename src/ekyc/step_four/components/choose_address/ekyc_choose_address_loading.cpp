/*
 * Builds a placeholder with the layout the address chooser shows while the catalogue loads. It has
 * three boxes labelled as loading with no tap callback, laid out as the chooser's levels, and the
 * titled detail field, disabled.
 */
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_column.h"

namespace ekyc {

EKycChooseAddressLoading::EKycChooseAddressLoading(QWidget* parent)
    : QWidget(parent), detail_(new EKycTextField()) {
    // One box each for province, district and ward, in the order addLevels takes them.
    for (int i = 0; i < 3; ++i) {
        boxes_ << new EKycChooseBox(QStringLiteral("Đang tải ..."), nullptr);
    }
    // The same object name as the real detail field.
    detail_->setObjectName(QStringLiteral("detailAddress"));
    detail_->setPlaceholderText(QStringLiteral("Đang tải..."));
    // Disabled so nothing can be typed until the catalogue is loaded and the real chooser is
    // built.
    detail_->setEnabled(false);

    auto* column = EKycPageLayout::columnOf(this);
    EKycChooseColumn::addLevels(column, boxes_[0], boxes_[1], QStringLiteral("Phường xã"),
                                boxes_[2], false);
    column->addSpacing(16);
    column->addWidget(
        new EKycMediumText(QStringLiteral("Địa chỉ chi tiết"), 14, 400, false, Qt::AlignLeft));
    column->addSpacing(11);
    column->addWidget(detail_);
}

}  // namespace ekyc
