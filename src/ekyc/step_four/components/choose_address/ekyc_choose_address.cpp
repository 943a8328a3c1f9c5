/*
 * Builds the address chooser. An EKycChooseLevels gets the province list, the initial codes and
 * the three pick callbacks, with wards as the last level. Below it sit a titled detail field,
 * limited to kDetailMaxLength, and an error line. Callers update the text and the error through
 * the setters. The missing-choice marks and the fault lookup are handed to the levels.
 */
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_levels.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/log/debug_log.h"

namespace ekyc {

EKycChooseAddress::EKycChooseAddress(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    platform::DebugLog::print(QStringLiteral("CCCC"));
    // Must come before the setters, which use the detail field and the error line it creates.
    layOut();
    setDetailAddress(options_.detailAddress);
    setShowDetailError(options_.showDetailError);
}

void EKycChooseAddress::layOut() {
    EKycChooseLevels::Options levels;
    levels.provinceList = options_.provinceList;
    levels.leafLabel = QStringLiteral("Phường xã");
    // The third level is filled from the district's wards.
    levels.leaves = &EKycChooseLevels::wardsOf;
    levels.initialCodes = {options_.initialProvinceCode, options_.initialDistrictCode,
                           options_.initialWardCode};
    levels.onSelected = {options_.onProvinceSelected, options_.onDistrictSelected,
                         options_.onWardSelected};
    levels_ = new EKycChooseLevels(levels);

    detail_ = new EKycTextField();
    detail_->setObjectName(QStringLiteral("detailAddress"));
    detail_->setPlaceholderText(QStringLiteral("Nhập địa chỉ chi tiết"));
    detail_->setMaxLength(kDetailMaxLength);
    // textEdited fires only on typing, not on setText. So setDetailAddress does not echo back to
    // onDetailChanged.
    connect(detail_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A callback left unset is skipped, so the options may leave any of them empty.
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
    errorGap_ = EKycPageLayout::gap(8);

    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(levels_);
    column->addSpacing(16);
    column->addWidget(
        new EKycMediumText(QStringLiteral("Địa chỉ chi tiết"), 14, 400, false, Qt::AlignLeft));
    column->addSpacing(11);
    column->addWidget(detail_);
    column->addWidget(errorGap_);
    column->addWidget(error_);
}

void EKycChooseAddress::setDetailAddress(const QString& text) {
    // Unchanged text keeps the cursor of a field being typed in.
    if (detail_->text() != text) {
        detail_->setText(text);
    }
}

void EKycChooseAddress::setShowDetailError(bool show) {
    // The gap is hidden together with the error, so no empty space is left under the field when it
    // is hidden.
    errorGap_->setVisible(show);
    error_->setVisible(show);
}

bool EKycChooseAddress::showsDetailError() const {
    // isHidden reads this widget's own flag, so the answer holds even while the chooser is off
    // screen.
    return !error_->isHidden();
}

void EKycChooseAddress::markMissing(bool mark) {
    levels_->markMissing(mark);
}

QWidget* EKycChooseAddress::firstFault() const {
    // A box with a missing choice comes before the detail field, in top-to-bottom order.
    if (QWidget* box = levels_->firstMarked()) {
        return box;
    }
    return showsDetailError() ? detail_ : nullptr;
}

// The level boxes are owned by EKycChooseLevels; these accessors only pass them on.
EKycChooseBox* EKycChooseAddress::provinceBox() const {
    return levels_->box(EKycChooseLevels::kProvince);
}

EKycChooseBox* EKycChooseAddress::districtBox() const {
    return levels_->box(EKycChooseLevels::kDistrict);
}

EKycChooseBox* EKycChooseAddress::wardBox() const {
    return levels_->box(EKycChooseLevels::kLeaf);
}

}  // namespace ekyc
