#include "ekyc/step_one/ekyc_step_one.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_banner.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_step_indicator.h"
#include "ekyc/helpers/event_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "platform/ui/build_context.h"

namespace ekyc {

namespace {

// Each field and the button stand with 16-pixel margins on both sides.
QWidget* padded(QWidget* child) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(child);
    return row;
}

}  // namespace

EKycStepOne::EKycStepOne(platform::CameraList cameras) : cameras_(std::move(cameras)) {
    setObjectName(QStringLiteral("EKycStepOne"));
    setClearsFocusOnTap(true);
}

void EKycStepOne::onInserted() {
    EventHelper::registerEvent(QStringLiteral("registration_start"), QString());
    auto* holder = read<EKycStepOneNotifier>();
    holder->setCameras(cameras_);
    layOut(holder);
}

void EKycStepOne::layOut(EKycStepOneNotifier* holder) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new EKycBanner());
    column->addSpacing(9);
    column->addWidget(new EKycStepIndicator(1));
    column->addSpacing(16);

    phone_ = new EKycEditTextPhoneNumber(
        holder->phoneNumber(), holder->phoneError(),
        [holder](const QString& text) { holder->setPhoneNumber(text); },
        [holder] { holder->validatePhoneNumber(); });
    column->addWidget(padded(phone_));
    column->addSpacing(16);

    EKycEditText::Options id;
    id.initialText = holder->idNumber();
    id.title = QStringLiteral("Nhập số CMND / CCCD");
    id.subTitle = QStringLiteral("Vui lòng nhập số CMND/ CCCD  9 hoặc 12 ký tự");
    id.hintText = QStringLiteral("187xxxxxxx");
    id.errorText = holder->idNumberError();
    id.maxLength = 12;
    id.currentTextInputType = Qt::ImhDigitsOnly;
    id.callback = [holder](const QString& text) { holder->setIdNumber(text); };
    idNumber_ = new EKycEditText(id);
    column->addWidget(padded(idNumber_));
    column->addSpacing(16);

    continue_ = new EKycButtonAction(QStringLiteral("Tiếp tục"), true, holder->isLoading(),
                                     [this, holder] { holder->onSubmit(context()); });
    column->addWidget(padded(continue_));
    column->addSpacing(16);
    column->addStretch();

    auto* scroll = new QScrollArea();
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
}

void EKycStepOne::build() {
    auto* holder = watch<EKycStepOneNotifier>();
    phone_->setText(holder->phoneNumber());
    phone_->setErrorText(holder->phoneError());
    idNumber_->setText(holder->idNumber());
    idNumber_->setErrorText(holder->idNumberError());
    continue_->setLoading(holder->isLoading());
}

}  // namespace ekyc
