#include "ekyc/step_four/ekyc_step_four_point_one.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_step_indicator.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checkbox_row.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_text.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "platform/async/unawaited.h"
#include "platform/ui/build_context.h"

namespace ekyc {

namespace {

QWidget* padded(QWidget* child, int left = 16) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(left, 0, 16, 0);
    layout->addWidget(child);
    return row;
}

QVBoxLayout* slotIn(QWidget* holder) {
    auto* slot = new QVBoxLayout(holder);
    slot->setContentsMargins(16, 0, 16, 0);
    slot->setSpacing(0);
    return slot;
}

EKycMediumText* text(const QString& content, int size, int weight = 400) {
    return new EKycMediumText(content, size, weight, false, Qt::AlignLeft);
}

}  // namespace

EKycStepFourPointOne::EKycStepFourPointOne() {
    setObjectName(QStringLiteral("EKycStepFourPointOne"));
    setClearsFocusOnTap(true);
}

QList<EKycCheckedButtonModel> EKycStepFourPointOne::genderOptions() {
    return {{0, QStringLiteral("Nam   "), QStringLiteral("0")},
            {1, QStringLiteral("Nữ"), QStringLiteral("1")}};
}

QList<EKycCheckedButtonModel> EKycStepFourPointOne::usPersonOptions() {
    return {{0, QStringLiteral("Không"), QStringLiteral("false")},
            {1, QStringLiteral("Có"), QStringLiteral("true")}};
}

QList<EKycDropDownButtonModel> EKycStepFourPointOne::usesOptions() {
    return {
        {0, QStringLiteral("Các mục đích khác phục vụ đời sống"), QStringLiteral("OTHER")},
        {1, QStringLiteral("Nhận lương"), QStringLiteral("SALARY")},
        {2, QStringLiteral("Thanh toán, chuyển tiền, kinh doanh trong nước"),
         QStringLiteral("NATIONAL_PAYMENT")},
        {3, QStringLiteral("Thanh toán, chuyển tiền, kinh doanh\tquốc tế"),
         QStringLiteral("INTERNATIONAL_PAYMENT")},
        {4, QStringLiteral("Quản lý dòng tiền"), QStringLiteral("CASH_FLOW")},
    };
}

void EKycStepFourPointOne::onInserted() {
    auto* holder = read<EKycStepFourNotifier>();
    platform::unawaited(holder->loadLeadInfo());
    layOut(holder);
}

void EKycStepFourPointOne::layOut(EKycStepFourNotifier* holder) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(27);
    column->addWidget(new EKycStepIndicator(4));
    column->addSpacing(8);
    column->addWidget(padded(text(QStringLiteral("4.1   Thông tin bổ sung"), 16)));
    column->addSpacing(24);
    column->addWidget(padded(
        new EKycStepFourTitleText(QStringLiteral("I. Thông tin bổ sung"), 14, Qt::AlignLeft)));
    column->addSpacing(8);

    column->addWidget(padded(text(QStringLiteral("Giới tính"), 14)));
    column->addSpacing(8);
    // The request is written without a notification: the row shows the tap itself.
    gender_ = new EKycCheckedButtons(
        genderOptions(),
        [holder](const EKycCheckedButtonModel& option) {
            if (auto* r = holder->fourPointOneRequestModel()) {
                r->gender = option.tag;
            }
        },
        -1);
    column->addWidget(padded(gender_));
    column->addSpacing(16);

    column->addWidget(
        padded(text(QStringLiteral("Là công dân Hoa Kỳ, có thẻ thường trú nhân tại Hoa Kỳ (Thẻ "
                                   "Xanh) hoặc là cá nhân cư trú tại Hoa Kỳ?"),
                    14)));
    column->addSpacing(8);
    usPerson_ = new EKycCheckedButtons(
        usPersonOptions(),
        [holder](const EKycCheckedButtonModel& option) {
            if (auto* r = holder->fourPointOneRequestModel()) {
                r->isUSCitizen = option.tag != QLatin1String("false");
            }
        },
        -1);
    column->addWidget(padded(usPerson_));
    column->addSpacing(24);

    column->addWidget(padded(
        new EKycStepFourTitleText(QStringLiteral("II. Thông tin địa chỉ"), 14, Qt::AlignLeft)));
    column->addSpacing(16);
    column->addWidget(padded(text(QStringLiteral("1. Địa chỉ thường trú"), 14, 700)));
    column->addSpacing(16);
    auto* permanentHolder = new QWidget();
    permanentSlot_ = slotIn(permanentHolder);
    permanent_ = new EKycChooseAddressLoading();
    permanentSlot_->addWidget(permanent_);
    column->addWidget(permanentHolder);
    column->addSpacing(16);

    column->addWidget(padded(text(QStringLiteral("2. Địa chỉ nơi ở hiện tại"), 14, 700)));
    column->addSpacing(16);
    sameAddress_ =
        new EKycCheckboxRow(QStringLiteral("Sử dụng địa chỉ thường trú làm địa chỉ hiện tại"),
                            [holder] { holder->checkUsePermantAddressAsCurrentAddress(); });
    column->addWidget(padded(sameAddress_));
    column->addSpacing(16);
    sameAddressLine_ = text(QString(), 12);
    sameAddressRow_ = padded(sameAddressLine_, 40);
    column->addWidget(sameAddressRow_);
    auto* currentHolder = new QWidget();
    currentSlot_ = slotIn(currentHolder);
    column->addWidget(currentHolder);

    column->addSpacing(12);
    column->addWidget(padded(
        new EKycStepFourTitleText(QStringLiteral("III. Thông tin giao dịch"), 14, Qt::AlignLeft)));
    column->addSpacing(16);
    column->addWidget(padded(text(QStringLiteral("Mục đích sử dụng tài khoản Kestal"), 14)));
    column->addSpacing(16);
    uses_ = new EKycDropDownButton(usesOptions(), holder->selectedUsesIndex(), [holder](int id) {
        const auto options = usesOptions();
        if (id < 0 || id >= options.size()) {
            return;
        }
        holder->setSelectedUsesIndex(id);
        if (auto* r = holder->fourPointOneRequestModel()) {
            r->uses = options[id].value;
        }
    });
    // The longest purpose must not widen the page beyond the phone's width.
    uses_->comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    uses_->comboBox()->setMinimumContentsLength(10);
    column->addWidget(padded(uses_));
    column->addSpacing(24);

    continue_ = new EKycButtonAction(
        QStringLiteral("Tiếp tục"), true, holder->isLoading(),
        [this, holder] { platform::unawaited(holder->submitFourPointOne(context())); });
    column->addWidget(padded(continue_));
    column->addSpacing(16);
    column->addStretch();

    EKycPageLayout::scrollBody(this, content);
}

void EKycStepFourPointOne::build() {
    auto* holder = watch<EKycStepFourNotifier>();
    const bool loaded = holder->isLeadInfoLoaded();
    const FourPointOneRequestModel* r = holder->fourPointOneRequestModel();
    const bool hasRequest = loaded && r;

    gender_->setSelectedIndex(!hasRequest ? -1 : (r->gender == QLatin1String("0") ? 0 : 1));
    usPerson_->setSelectedIndex(!hasRequest ? -1 : (r->isUSCitizen ? 1 : 0));
    showPermanentAddress(holder);

    const bool same = holder->usePermantAddressAsCurrentAddress();
    sameAddress_->setChecked(same);
    sameAddressRow_->setVisible(same);
    sameAddressLine_->setText(hasRequest ? r->residentialAddress : QString());
    showCurrentAddress(holder);

    uses_->setSelectedIndex(holder->selectedUsesIndex());
    continue_->setLoading(holder->isLoading());
}

void EKycStepFourPointOne::showPermanentAddress(EKycStepFourNotifier* holder) {
    if (permanentChooser_) {
        permanentChooser_->setDetailAddress(holder->fourPointOneRequestModel()->residentialAddress);
        permanentChooser_->setShowDetailError(holder->residentalFourPointOneAddressError());
        return;
    }
    if (!holder->isLeadInfoLoaded()) {
        return;
    }
    // The chooser reads the request's codes once, when the record first arrives.
    delete permanent_;
    permanentChooser_ = makePermanentAddress(holder);
    permanent_ = permanentChooser_;
    permanentSlot_->addWidget(permanent_);
}

void EKycStepFourPointOne::showCurrentAddress(EKycStepFourNotifier* holder) {
    if (holder->usePermantAddressAsCurrentAddress()) {
        delete current_;
        current_ = nullptr;
        return;
    }
    const FourPointOneRequestModel* r = holder->fourPointOneRequestModel();
    const bool hasRequest = holder->isLeadInfoLoaded() && r;
    if (!current_) {
        current_ = makeCurrentAddress(holder);
        currentSlot_->addWidget(current_);
    }
    current_->setDetailAddress(hasRequest ? r->currentAddress : QString());
    current_->setShowDetailError(holder->currentFourPointOneAddressError());
}

EKycChooseAddress* EKycStepFourPointOne::makePermanentAddress(EKycStepFourNotifier* holder) {
    const FourPointOneRequestModel* r = holder->fourPointOneRequestModel();
    EKycChooseAddress::Options options;
    options.provinceList = holder->provinceInfos();
    options.initialProvinceCode = r->residentialProvinceCode;
    options.initialDistrictCode = r->residentialDistrictCode;
    options.initialWardCode = r->residentialWardCode;
    options.detailAddress = r->residentialAddress;
    options.showDetailError = holder->residentalFourPointOneAddressError();
    // Picks, and the levels they clear, are written without a notification: the chooser shows
    // them itself. The records are looked up again at each call, since a reload replaces them.
    options.onProvinceSelected = [holder](const EKycSearchableListModel& entry) {
        holder->leadInfoResponseModel()->data.residentialProvinceCode = entry.itemCode;
        holder->fourPointOneRequestModel()->residentialProvinceCode = entry.itemCode;
        holder->fourPointOneRequestModel()->residentialProvince = entry.itemName;
    };
    options.onDistrictSelected = [holder](const EKycSearchableListModel& entry) {
        holder->leadInfoResponseModel()->data.residentialDistrictCode = entry.itemCode;
        holder->fourPointOneRequestModel()->residentialDistrictCode = entry.itemCode;
        holder->fourPointOneRequestModel()->residentialDistrict = entry.itemName;
    };
    options.onWardSelected = [holder](const EKycSearchableListModel& entry) {
        holder->leadInfoResponseModel()->data.residentialWardCode = entry.itemCode;
        holder->fourPointOneRequestModel()->residentialWardCode = entry.itemCode;
        holder->fourPointOneRequestModel()->residentialWard = entry.itemName;
    };
    options.onDetailChanged = [holder](const QString& text) {
        holder->leadInfoResponseModel()->data.residentialAddress = text;
        holder->fourPointOneRequestModel()->residentialAddress = text;
    };
    options.onDetailFocusLost = [holder] {
        holder->setResidentalFourPointOneAddressError(
            holder->fourPointOneRequestModel()->residentialAddress.isEmpty());
    };
    return new EKycChooseAddress(options);
}

EKycChooseAddress* EKycStepFourPointOne::makeCurrentAddress(EKycStepFourNotifier* holder) {
    const bool loaded = holder->isLeadInfoLoaded() && holder->fourPointOneRequestModel();
    const FourPointOneRequestModel* r = holder->fourPointOneRequestModel();
    EKycChooseAddress::Options options;
    if (loaded) {
        options.provinceList = holder->provinceInfos();
        options.initialProvinceCode = r->currentProvinceCode;
        options.initialDistrictCode = r->currentDistrictCode;
        options.initialWardCode = r->currentWardCode;
        options.detailAddress = r->currentAddress;
    }
    options.showDetailError = holder->currentFourPointOneAddressError();
    options.onProvinceSelected = [holder](const EKycSearchableListModel& entry) {
        if (auto* lead = holder->leadInfoResponseModel()) {
            lead->data.currentProvinceCode = entry.itemCode;
        }
        if (auto* request = holder->fourPointOneRequestModel()) {
            request->currentProvinceCode = entry.itemCode;
            request->currentProvince = entry.itemName;
        }
        holder->setCurrentFourPointOneCityError();
    };
    options.onDistrictSelected = [holder](const EKycSearchableListModel& entry) {
        if (auto* lead = holder->leadInfoResponseModel()) {
            lead->data.currentDistrictCode = entry.itemCode;
        }
        if (auto* request = holder->fourPointOneRequestModel()) {
            request->currentDistrictCode = entry.itemCode;
            request->currentDistrict = entry.itemName;
        }
        holder->setCurrentFourPointOneDistrictError();
    };
    options.onWardSelected = [holder](const EKycSearchableListModel& entry) {
        if (auto* lead = holder->leadInfoResponseModel()) {
            lead->data.currentWardCode = entry.itemCode;
        }
        if (auto* request = holder->fourPointOneRequestModel()) {
            request->currentWardCode = entry.itemCode;
            request->currentWard = entry.itemName;
        }
        holder->setCurrentFourPointOneWardError();
    };
    options.onDetailChanged = [holder](const QString& text) {
        if (auto* request = holder->fourPointOneRequestModel()) {
            request->currentAddress = text;
        }
    };
    options.onDetailFocusLost = [holder] {
        const auto* request = holder->fourPointOneRequestModel();
        holder->setCurrentFourPointOneAddressError(!request || request->currentAddress.isEmpty());
    };
    return new EKycChooseAddress(options);
}

}  // namespace ekyc
