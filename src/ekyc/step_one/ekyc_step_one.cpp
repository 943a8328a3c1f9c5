/*
 * Step one's page: when inserted, it builds a scrolled column with the phone field, the
 * identity-number field and the continue button. On each build it copies the holder's numbers,
 * errors and loading flag back into those widgets. Field callbacks write into EKycStepOneNotifier
 * and the button starts its submit, so the holder owns all the state and the widgets only show it.
 */
#include "ekyc/step_one/ekyc_step_one.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/helpers/event_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "platform/ui/build_context.h"

namespace ekyc {

// The cameras are kept until insertion, when they are handed to the holder.
EKycStepOne::EKycStepOne(platform::CameraList cameras) : cameras_(std::move(cameras)) {
    setObjectName(QStringLiteral("EKycStepOne"));
    setClearsFocusOnTap(true);
}

void EKycStepOne::onInserted() {
    EventHelper::registerEvent(QStringLiteral("registration_start"), QString());
    // Read rather than watched, so setting the cameras here does not trigger a rebuild.
    auto* holder = read<EKycStepOneNotifier>();
    holder->setCameras(cameras_);
    layOut(holder);
}

void EKycStepOne::layOut(EKycStepOneNotifier* holder) {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    EKycPageLayout::addHead(column, 1);
    column->addSpacing(16);

    // Every keystroke is written into the holder, and the second callback asks the holder to
    // validate. Errors come back through build.
    phone_ = new EKycEditTextPhoneNumber(
        holder->phoneNumber(), holder->phoneError(),
        [holder](const QString& text) { holder->setPhoneNumber(text); },
        [holder] { holder->validatePhoneNumber(); });
    column->addWidget(EKycPageLayout::betweenSides(phone_));
    column->addSpacing(16);

    EKycEditText::Options id;
    id.initialText = holder->idNumber();
    id.title = QStringLiteral("Nhập số CMND / CCCD");
    id.subTitle = QStringLiteral("Vui lòng nhập số CMND/ CCCD  9 hoặc 12 ký tự");
    id.hintText = QStringLiteral("187xxxxxxx");
    id.errorText = holder->idNumberError();
    // 12 is the longer of the two accepted lengths, 9 and 12.
    id.maxLength = 12;
    id.currentTextInputType = Qt::ImhDigitsOnly;
    id.callback = [holder](const QString& text) { holder->setIdNumber(text); };
    idNumber_ = new EKycEditText(id);
    column->addWidget(EKycPageLayout::betweenSides(idNumber_));
    column->addSpacing(16);

    // The lambda captures the page, so the context passed is the one current at the press.
    continue_ = new EKycButtonAction(QStringLiteral("Tiếp tục"), true, holder->isLoading(),
                                     [this, holder] { holder->onSubmit(context()); });
    column->addWidget(EKycPageLayout::betweenSides(continue_));
    column->addSpacing(16);
    column->addStretch();

    EKycPageLayout::scrollBody(this, content);
}

bool EKycStepOne::canLeave() const {
    // A registration opens the OTP page or step two over this page.
    return !isMounted() || !read<EKycStepOneNotifier>()->isLoading();
}

// watch makes each notifyListeners of the holder rebuild the page. build dereferences the three
// widgets that layOut created, so it relies on onInserted having run first.
void EKycStepOne::build() {
    auto* holder = watch<EKycStepOneNotifier>();
    phone_->setText(holder->phoneNumber());
    phone_->setErrorText(holder->phoneError());
    idNumber_->setText(holder->idNumber());
    idNumber_->setErrorText(holder->idNumberError());
    continue_->setLoading(holder->isLoading());
}

}  // namespace ekyc
