/*
 * Lays out page 4.1 once on insertion, with the person questions, the permanent and current
 * address, the account purpose and "Tiếp tục", then redraws it from the step-four holder on each
 * notification. Controls write picks straight into the holder's 4.1 request through a request
 * writer, so build() only reads the request and the holder's flags back into the widgets. Each new
 * landed load, counted by loadCount, rebuilds the address choosers from the new request. A refused
 * "Tiếp tục" redraws the page and then, queued, scrolls to the first address fault.
 */
#include "ekyc/step_four/ekyc_step_four_point_one.h"

#include <QComboBox>
#include <QScrollArea>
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
#include "ekyc/step_four/ekyc_request_writer.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_options.h"
#include "ekyc/step_four/four_point_checks.h"
#include "platform/async/unawaited.h"
#include "platform/ui/build_context.h"

namespace ekyc {

namespace {

// Left-aligned text of the given size; weight defaults to 400, and the numbered address headings
// use 700.
EKycMediumText* text(const QString& content, int size, int weight = 400) {
    return new EKycMediumText(content, size, weight, false, Qt::AlignLeft);
}

}  // namespace

EKycStepFourPointOne::EKycStepFourPointOne() {
    setObjectName(QStringLiteral("EKycStepFourPointOne"));
    setClearsFocusOnTap(true);
}

void EKycStepFourPointOne::onInserted() {
    auto* holder = read<EKycStepFourNotifier>();
    // The load runs unawaited while layOut builds the widgets at once, so they exist before the
    // load lands and build() can fill them.
    platform::unawaited(holder->loadLeadInfo());
    layOut(holder);
}

void EKycStepFourPointOne::layOut(EKycStepFourNotifier* holder) {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    column->addSpacing(27);
    column->addWidget(new EKycStepIndicator(4));
    column->addSpacing(8);
    column->addWidget(
        EKycPageLayout::betweenSides(text(QStringLiteral("4.1   Thông tin bổ sung"), 16)));
    column->addSpacing(24);
    addPersonSection(column, holder);
    addAddressSection(column, holder);
    addTransactionSection(column, holder);
    column->addStretch();

    // scroll_ is kept so showFirstFault can move the view later.
    scroll_ = EKycPageLayout::scrollBody(this, content);
    // The marks are drawn and laid out before the page moves to the first.
    connect(holder, &EKycStepFourNotifier::refused, this, [this] {
        build();
        QMetaObject::invokeMethod(this, &EKycStepFourPointOne::showFirstFault,
                                  Qt::QueuedConnection);
    });
}

void EKycStepFourPointOne::addPersonSection(QVBoxLayout* column, EKycStepFourNotifier* holder) {
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleText(QStringLiteral("I. Thông tin bổ sung"), 14, Qt::AlignLeft)));
    column->addSpacing(8);

    column->addWidget(EKycPageLayout::betweenSides(text(QStringLiteral("Giới tính"), 14)));
    column->addSpacing(8);
    // The writer's setters store into the holder's 4.1 request without a notification, so a tap
    // does not rebuild the page.
    const EKycRequestWriter write(holder);
    gender_ = new EKycCheckedButtons(
        EKycStepFourOptions::genderOptions(),
        [gender = write.field(&FourPointOneRequestModel::gender)](
            const EKycCheckedButtonModel& option) { gender(option.tag); },
        -1);
    column->addWidget(EKycPageLayout::betweenSides(gender_));
    column->addSpacing(16);

    column->addWidget(EKycPageLayout::betweenSides(
        text(QStringLiteral("Là công dân Hoa Kỳ, có thẻ thường trú nhân tại Hoa Kỳ (Thẻ "
                            "Xanh) hoặc là cá nhân cư trú tại Hoa Kỳ?"),
             14)));
    column->addSpacing(8);
    usPerson_ = new EKycCheckedButtons(
        EKycStepFourOptions::usPersonOptions(),
        [usPerson = write.field(&FourPointOneRequestModel::isUSCitizen)](
            const EKycCheckedButtonModel& option) {
            // Any tag other than "false" counts as yes: "Có" (index 1, "true") stores true, and
            // build() maps true back to index 1.
            usPerson(option.tag != QLatin1String("false"));
        },
        -1);
    column->addWidget(EKycPageLayout::betweenSides(usPerson_));
    column->addSpacing(24);
}

void EKycStepFourPointOne::addAddressSection(QVBoxLayout* column, EKycStepFourNotifier* holder) {
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleText(QStringLiteral("II. Thông tin địa chỉ"), 14, Qt::AlignLeft)));
    column->addSpacing(16);
    column->addWidget(
        EKycPageLayout::betweenSides(text(QStringLiteral("1. Địa chỉ thường trú"), 14, 700)));
    column->addSpacing(16);
    auto* permanentHolder = new QWidget();
    permanentSlot_ = EKycPageLayout::columnOf(permanentHolder, {.left = 16, .right = 16});
    // A loading placeholder fills the permanent slot until showPermanentAddress swaps in a real
    // chooser after a landed load.
    permanent_ = new EKycChooseAddressLoading();
    permanentSlot_->addWidget(permanent_);
    column->addWidget(permanentHolder);
    column->addSpacing(16);

    column->addWidget(
        EKycPageLayout::betweenSides(text(QStringLiteral("2. Địa chỉ nơi ở hiện tại"), 14, 700)));
    column->addSpacing(16);
    sameAddress_ =
        new EKycCheckboxRow(QStringLiteral("Sử dụng địa chỉ thường trú làm địa chỉ hiện tại"),
                            [holder] { holder->checkUsePermantAddressAsCurrentAddress(); });
    column->addWidget(EKycPageLayout::betweenSides(sameAddress_));
    column->addSpacing(16);
    sameAddressLine_ = text(QString(), 12);
    sameAddressRow_ = EKycPageLayout::padded(sameAddressLine_, {.left = 40, .right = 16});
    column->addWidget(sameAddressRow_);
    auto* currentHolder = new QWidget();
    // The current slot stays empty while the box is ticked; showCurrentAddress adds and removes
    // its chooser.
    currentSlot_ = EKycPageLayout::columnOf(currentHolder, {.left = 16, .right = 16});
    column->addWidget(currentHolder);
}

void EKycStepFourPointOne::addTransactionSection(QVBoxLayout* column,
                                                 EKycStepFourNotifier* holder) {
    column->addSpacing(12);
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleText(QStringLiteral("III. Thông tin giao dịch"), 14, Qt::AlignLeft)));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(
        text(QStringLiteral("Mục đích sử dụng tài khoản Kestal"), 14)));
    column->addSpacing(16);
    const EKycRequestWriter write(holder);
    uses_ = new EKycDropDownButton(
        EKycStepFourOptions::usesOptions(), holder->selectedUsesIndex(),
        [holder, uses = write.field(&FourPointOneRequestModel::uses)](int id) {
            const auto options = EKycStepFourOptions::usesOptions();
            // Ids outside the list are ignored. Example: id 2 stores index 2 in the holder and
            // writes "NATIONAL_PAYMENT" into the request.
            if (id < 0 || id >= options.size()) {
                return;
            }
            holder->setSelectedUsesIndex(id);
            uses(options[id].value);
        });
    // The longest purpose must not widen the page beyond the phone's width.
    uses_->comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    uses_->comboBox()->setMinimumContentsLength(10);
    column->addWidget(EKycPageLayout::betweenSides(uses_));
    column->addSpacing(24);

    continue_ = new EKycButtonAction(
        QStringLiteral("Tiếp tục"), true, holder->isLoading(),
        [this, holder] { platform::unawaited(holder->submitFourPointOne(context())); });
    column->addWidget(EKycPageLayout::betweenSides(continue_));
    column->addSpacing(16);
}

void EKycStepFourPointOne::build() {
    // watch subscribes the page, so every holder notification runs build() again.
    auto* holder = watch<EKycStepFourNotifier>();
    const bool loaded = holder->isLeadInfoLoaded();
    const FourPointOneRequestModel* r = holder->fourPointOneRequestModel();
    // Before the first load both question rows show no selection and the address line is empty.
    const bool hasRequest = loaded && r;

    // Gender "0" selects index 0; any other value selects index 1.
    gender_->setSelectedIndex(!hasRequest ? -1 : (r->gender == QLatin1String("0") ? 0 : 1));
    usPerson_->setSelectedIndex(!hasRequest ? -1 : (r->isUSCitizen ? 1 : 0));
    // Must run before showCurrentAddress: a new load deletes current_ here, and showCurrentAddress
    // then makes it again from the new request.
    showPermanentAddress(holder);

    const bool same = holder->usePermantAddressAsCurrentAddress();
    sameAddress_->setChecked(same);
    sameAddressRow_->setVisible(same);
    // While the box is ticked, the line under it repeats the permanent detail address.
    sameAddressLine_->setText(hasRequest ? r->residentialAddress : QString());
    showCurrentAddress(holder);

    uses_->setSelectedIndex(holder->selectedUsesIndex());
    continue_->setLoading(holder->isLoading());
}

void EKycStepFourPointOne::showPermanentAddress(EKycStepFourNotifier* holder) {
    // A landed load may have changed the request: the choosers are made anew from it.
    if (holder->isLeadInfoLoaded() && choosersLoad_ != holder->loadCount()) {
        choosersLoad_ = holder->loadCount();
        // permanent_ holds the loading placeholder the first time and the previous chooser after
        // that.
        delete permanent_;
        permanentChooser_ = makePermanentAddress(holder);
        permanent_ = permanentChooser_;
        permanentSlot_->addWidget(permanent_);
        delete current_;
        // The current chooser was made from the old request; clearing it lets showCurrentAddress
        // build it from the new one.
        current_ = nullptr;
    }
    // Until a load lands only the placeholder is shown, and there is nothing to refresh.
    if (!permanentChooser_) {
        return;
    }
    // Each build refreshes the detail text, its error and the missing marks; province, district
    // and ward stay as the chooser holds them.
    permanentChooser_->setDetailAddress(holder->fourPointOneRequestModel()->residentialAddress);
    permanentChooser_->setShowDetailError(holder->residentalFourPointOneAddressError());
    permanentChooser_->markMissing(holder->isFourPointOneChecked());
}

void EKycStepFourPointOne::showCurrentAddress(EKycStepFourNotifier* holder) {
    if (holder->usePermantAddressAsCurrentAddress()) {
        // Ticking the box drops the chooser; unticking later makes a new one from whatever the
        // request holds then.
        delete current_;
        current_ = nullptr;
        return;
    }
    const FourPointOneRequestModel* r = holder->fourPointOneRequestModel();
    const bool hasRequest = holder->isLeadInfoLoaded() && r;
    // Made once per load, or when the box is unticked; later builds only refresh it.
    if (!current_) {
        current_ = makeCurrentAddress(holder);
        currentSlot_->addWidget(current_);
    }
    // Before a load the detail shows empty.
    current_->setDetailAddress(hasRequest ? r->currentAddress : QString());
    current_->setShowDetailError(holder->currentFourPointOneAddressError());
    current_->markMissing(holder->isFourPointOneChecked());
}

void EKycStepFourPointOne::showFirstFault() {
    // The permanent chooser is checked first so the earlier fault on the page wins.
    for (EKycChooseAddress* address : {permanentChooser_, current_}) {
        if (address && address->firstFault()) {
            // A margin of a third of the viewport height keeps the fault away from the edge.
            // Example: a 900 px viewport gives a 300 px margin.
            scroll_->ensureWidgetVisible(address->firstFault(), 0,
                                         scroll_->viewport()->height() / 3);
            return;
        }
    }
}

EKycChooseAddress* EKycStepFourPointOne::makePermanentAddress(EKycStepFourNotifier* holder) {
    using R = FourPointOneRequestModel;
    // Called only from showPermanentAddress after a landed load, so the request is read without a
    // check.
    const R* r = holder->fourPointOneRequestModel();
    const EKycRequestWriter write(holder);
    EKycChooseAddress::Options options;
    options.provinceList = holder->provinceInfos();
    options.initialProvinceCode = r->residentialProvinceCode;
    options.initialDistrictCode = r->residentialDistrictCode;
    options.initialWardCode = r->residentialWardCode;
    options.detailAddress = r->residentialAddress;
    options.showDetailError = holder->residentalFourPointOneAddressError();
    // Picks, and the levels they clear, are written without a notification: the chooser shows
    // them itself.
    options.onProvinceSelected = write.level(&R::residentialProvinceCode, &R::residentialProvince);
    options.onDistrictSelected = write.level(&R::residentialDistrictCode, &R::residentialDistrict);
    options.onWardSelected = write.level(&R::residentialWardCode, &R::residentialWard);
    options.onDetailChanged = write.field(&R::residentialAddress);
    // The error comes from the request's detail address, which onDetailChanged keeps in step with
    // the field.
    options.onDetailFocusLost = [holder] {
        holder->setResidentalFourPointOneAddressError(FourPointChecks::isStreetMissing(
            holder->fourPointOneRequestModel()->residentialAddress));
    };
    return new EKycChooseAddress(options);
}

EKycChooseAddress* EKycStepFourPointOne::makeCurrentAddress(EKycStepFourNotifier* holder) {
    using R = FourPointOneRequestModel;
    // The current chooser can be made before any load if the box is unticked early; it then starts
    // empty and is rebuilt when the load lands.
    const bool loaded = holder->isLeadInfoLoaded() && holder->fourPointOneRequestModel();
    const R* r = holder->fourPointOneRequestModel();
    const EKycRequestWriter write(holder);
    EKycChooseAddress::Options options;
    if (loaded) {
        options.provinceList = holder->provinceInfos();
        options.initialProvinceCode = r->currentProvinceCode;
        options.initialDistrictCode = r->currentDistrictCode;
        options.initialWardCode = r->currentWardCode;
        options.detailAddress = r->currentAddress;
    }
    options.showDetailError = holder->currentFourPointOneAddressError();
    // After writing the pick, each level also calls the holder's matching no-argument error
    // setter.
    options.onProvinceSelected =
        [holder, province = write.level(&R::currentProvinceCode, &R::currentProvince)](
            const EKycSearchableListModel& entry) {
            province(entry);
            holder->setCurrentFourPointOneCityError();
        };
    options.onDistrictSelected =
        [holder, district = write.level(&R::currentDistrictCode, &R::currentDistrict)](
            const EKycSearchableListModel& entry) {
            district(entry);
            holder->setCurrentFourPointOneDistrictError();
        };
    options.onWardSelected = [holder, ward = write.level(&R::currentWardCode, &R::currentWard)](
                                 const EKycSearchableListModel& entry) {
        ward(entry);
        holder->setCurrentFourPointOneWardError();
    };
    options.onDetailChanged = write.field(&R::currentAddress);
    options.onDetailFocusLost = [holder] {
        const auto* request = holder->fourPointOneRequestModel();
        // A missing request counts as a missing street.
        holder->setCurrentFourPointOneAddressError(
            !request || FourPointChecks::isStreetMissing(request->currentAddress));
    };
    return new EKycChooseAddress(options);
}

}  // namespace ekyc
