/*
 * Builds page 4.2 once, on insertion, as four stacked sections (account, digital banking, cards
 * with delivery, referrer), keeping pointers to the widgets that change. After that, build() reads
 * the step-four state holder and pushes its values into those widgets. User input flows the other
 * way: through EKycRequestWriter fields and holder setters, so the widgets never keep their own
 * answers. The card list and the delivery and branch blocks are handed to EKycFourPointTwoCardSlot
 * and EKycFourPointTwoDelivery, which this page owns. On a refused submission the page rebuilds,
 * then scrolls to the first control with an error.
 */
#include "ekyc/step_four/ekyc_step_four_point_two.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ekyc/apis/api_helper.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/detail_kestal_tiv/detail_kestal_tiv.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/components/titles/ekyc_detail_button.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_content_with_dot.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_person.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_pointer.h"
#include "ekyc/step_four/ekyc_four_point_two_card_slot.h"
#include "ekyc/step_four/ekyc_four_point_two_delivery.h"
#include "ekyc/step_four/ekyc_request_writer.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_options.h"
#include "ekyc/utils/ekyc_money_format.h"
#include "platform/async/unawaited.h"

namespace ekyc {

EKycStepFourPointTwo::EKycStepFourPointTwo() {
    setObjectName(QStringLiteral("EKycStepFourPointTwo"));
    setClearsFocusOnTap(true);
}

EKycStepFourPointTwo::~EKycStepFourPointTwo() = default;

// The layout must exist before any build() runs, so it comes first. The three loads are started
// without waiting for them and finish in any order; each result reaches the page through the
// holder or through markNeedsBuild.
void EKycStepFourPointTwo::onInserted() {
    auto* holder = read<EKycStepFourNotifier>();
    layOut(holder);
    platform::unawaited(loadBaseUrl());
    platform::unawaited(holder->loadLeadInfo());
    platform::unawaited(holder->getListCards());
}

QCoro::Task<> EKycStepFourPointTwo::loadBaseUrl() {
    // The await can outlive the page. The QPointer turns null if the page is destroyed meanwhile,
    // and then nothing is written to freed members.
    QPointer<EKycStepFourPointTwo> self(this);
    const QString url = co_await ApiHelper::getUrl();
    if (!self) {
        co_return;
    }
    baseUrl_ = url;
    isBaseUrlLoaded_ = true;
    // The card slot needs the base URL, so build() runs again to pass it along with
    // isBaseUrlLoaded_.
    markNeedsBuild();
}

void EKycStepFourPointTwo::layOut(EKycStepFourNotifier* holder) {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    column->addSpacing(27);
    column->addWidget(new EKycMediumText(QStringLiteral("4.2   Xác nhận dịch vụ"), 16, 400, false,
                                         Qt::AlignHCenter));
    column->addSpacing(24);
    addAccountSection(column);
    addDigitalBankingSection(column, holder);
    addCardSection(column, holder);
    addReferrerSection(column, holder);
    column->addStretch();

    // scroll_ is kept because showFirstFault scrolls it.
    scroll_ = EKycPageLayout::scrollBody(this, content);
    // The marks are drawn and laid out before the page moves to the first.
    connect(holder, &EKycStepFourNotifier::refused, this, [this] {
        // build() is called directly rather than through markNeedsBuild so the error texts are
        // already set when the queued showFirstFault reads them.
        build();
        QMetaObject::invokeMethod(this, &EKycStepFourPointTwo::showFirstFault,
                                  Qt::QueuedConnection);
    });
}

void EKycStepFourPointTwo::addAccountSection(QVBoxLayout* column) {
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleWithPointer(QStringLiteral("TÀI KHOẢN THANH TOÁN"))));
    column->addSpacing(16);
    accountNumber_ =
        new EKycStepFourTitleContentWithDot(QStringLiteral("Số tài khoản:"), QString());
    column->addWidget(EKycPageLayout::betweenSides(accountNumber_));
    column->addSpacing(16);
    fee_ = new EKycStepFourTitleContentWithDot(
        QStringLiteral("Phí mở tài khoản số đẹp:\n(đã bao gồm VAT)"), QString());
    // The whole wrapped row is kept, not just fee_, so build() can hide the label and its value
    // together until the record has loaded.
    feeRow_ = EKycPageLayout::betweenSides(fee_);
    column->addWidget(feeRow_);
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleContentWithDot(
        QStringLiteral("Phí duy trì tài khoản:"), QStringLiteral("Miễn phí trong năm đầu tiên"))));
    column->addSpacing(24);
}

void EKycStepFourPointTwo::addDigitalBankingSection(QVBoxLayout* column,
                                                    EKycStepFourNotifier* holder) {
    auto* head = new QWidget();
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 0, 16, 0);
    headRow->addWidget(new EKycStepFourTitleWithPointer(QStringLiteral("NGÂN HÀNG SỐ KESTAL TIV")),
                       1);
    // The button only flips the flag. build() then shows or hides both the gap and the detail
    // panel.
    auto* button = new EKycDetailButton(QStringLiteral("Chi tiết"), [this] {
        isShowDetail_ = !isShowDetail_;
        markNeedsBuild();
    });
    button->setFixedSize(63, 29);
    detailButton_ = button;
    headRow->addWidget(button);
    column->addWidget(head);
    detailGap_ = EKycPageLayout::gap(16);
    column->addWidget(detailGap_);
    detail_ = new DetailKestalTIV();
    column->addWidget(EKycPageLayout::betweenSides(detail_));
    column->addSpacing(16);

    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleContentWithDot(
        QStringLiteral("Tên đăng nhập Kestal TIV"), QString())));
    column->addSpacing(8);
    EKycEditText::Options name;
    name.hintText = QStringLiteral("Vui lòng nhập tên đăng nhập Kestal TIV");
    // This limit matches the upper bound of the 6 to 50 characters that
    // FourPointChecks::usernameError accepts.
    name.maxLength = 50;
    // Each write.field binds a field's callback to one member of the holder's 4.2 request, so
    // typing updates the request directly.
    const EKycRequestWriter write(holder);
    name.callback = write.field(&FourPointTwoRequestModel::userNameRegisterTiv);
    // The username is validated when the field loses focus, not on each keystroke.
    name.onEditTextLostFocus = [holder] { holder->validateUsernameTIV(); };
    userName_ = new EKycEditText(name);
    column->addWidget(EKycPageLayout::betweenSides(userName_));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleContentWithDot(
        QStringLiteral("Phương thức nhập OTP"), QStringLiteral("Smart OTP"))));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleContentWithDot(
        QStringLiteral("Gói dịch vụ"), QStringLiteral("eKYC"))));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleContentWithDot(
        QStringLiteral("Email đăng ký dịch vụ"), QString(), true)));
    column->addSpacing(8);
    EKycEditText::Options email;
    email.hintText = QStringLiteral("Vui lòng nhập email để nhận thông tin giao dịch");
    email.maxLength = 35;
    email.callback = write.field(&FourPointTwoRequestModel::emailRegisterTiv);
    email_ = new EKycEditText(email);
    column->addWidget(EKycPageLayout::betweenSides(email_));
    column->addSpacing(24);
}

void EKycStepFourPointTwo::addCardSection(QVBoxLayout* column, EKycStepFourNotifier* holder) {
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleWithPointer(QStringLiteral("THẺ RÚT TIỀN VÀ THANH TOÁN QUỐC TẾ"))));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycMediumText(QStringLiteral("Tôi muốn mở thẻ rút tiền và thanh toán VISA Velor"), 14,
                           400, false, Qt::AlignLeft)));
    column->addSpacing(16);
    // A starting index of -1 shows no option chosen, which the checks treat as unanswered. A tap
    // goes to onCardAnswered, which stores the index in the holder.
    cardQuestion_ = new EKycCheckedButtons(
        EKycStepFourOptions::yesNoOptions(),
        [this](const EKycCheckedButtonModel& option) { onCardAnswered(option.index); }, -1);
    column->addWidget(EKycPageLayout::betweenSides(cardQuestion_));
    column->addSpacing(8);
    cardError_ = EKycTextLine::errorLine();
    column->addWidget(EKycPageLayout::padded(cardError_, {.left = 16}));

    nameInCardRow_ = new QWidget();
    auto* nameColumn = EKycPageLayout::columnOf(nameInCardRow_);
    nameColumn->addSpacing(16);
    nameInCard_ = new EKycStepFourTitleContentWithDot(QStringLiteral("Tên in trên thẻ:"), QString(),
                                                      false, true);
    nameColumn->addWidget(EKycPageLayout::betweenSides(nameInCard_));
    column->addWidget(nameInCardRow_);

    // The gaps around the card slot are widgets rather than spacings so build() can shrink them to
    // zero height when the card is declined.
    cardGapAbove_ = EKycPageLayout::gap(16);
    column->addWidget(cardGapAbove_);
    auto* cardHolder = new QWidget();
    // The slot fills cardHolder's column itself and is rebuilt in build() from the holder and the
    // base URL.
    cards_ = std::make_unique<EKycFourPointTwoCardSlot>(EKycPageLayout::columnOf(cardHolder));
    column->addWidget(cardHolder);
    cardGapBelow_ = EKycPageLayout::gap(16);
    column->addWidget(cardGapBelow_);

    EKycOpenVirtualCard::Callbacks answers;
    // The holder writes the answer into the request.
    answers.onVirtualCardPicked = [holder](int index) {
        holder->setOpenVirtualCard(index);
        holder->setErrorVirtualCard();
    };
    const EKycRequestWriter write(holder);
    answers.onSecretQuestionPicked = write.field(&FourPointTwoRequestModel::secretQuestion);
    answers.onAnswerChanged = write.field(&FourPointTwoRequestModel::answerQuestion);
    virtualCard_ = new EKycOpenVirtualCard(answers);
    column->addWidget(virtualCard_);
    column->addSpacing(16);

    // The delivery helper redraws the whole page through this callback whenever its own choices
    // change. Its two blocks are added in order: delivery first, then the transaction branch.
    delivery_ = std::make_unique<EKycFourPointTwoDelivery>(holder, [this] { markNeedsBuild(); });
    column->addWidget(delivery_->makeDeliveryBlock());
    column->addWidget(delivery_->makeTransactionBlock());
    // build() sets this gap to zero height while the card question is unanswered.
    referrerGap_ = EKycPageLayout::gap(16);
    column->addWidget(referrerGap_);
}

void EKycStepFourPointTwo::addReferrerSection(QVBoxLayout* column, EKycStepFourNotifier* holder) {
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleWithPerson(QStringLiteral("NGƯỜI GIỚI THIỆU"))));
    column->addSpacing(8);
    EKycEditText::Options code;
    code.hintText = QStringLiteral("Nhập mã người giới thiệu");
    // The referrer code goes through onReferrerChanged instead of a request writer, so the lookup
    // can be debounced.
    code.callback = [this](const QString& text) { onReferrerChanged(text); };
    referrer_ = new EKycEditText(code);
    column->addWidget(EKycPageLayout::betweenSides(referrer_));
    column->addSpacing(8);

    auto* found = new QWidget();
    auto* foundRow = new QHBoxLayout(found);
    foundRow->setContentsMargins(16, 0, 16, 0);
    foundRow->setSpacing(8);
    referrerName_ = new EKycMediumText(QString(), 14, 400, false, Qt::AlignLeft);
    referrerError_ = EKycTextLine::errorLine();
    foundRow->addWidget(referrerName_);
    foundRow->addWidget(referrerError_, 1);
    column->addWidget(found);
    column->addSpacing(24);

    continue_ = new EKycButtonAction(QStringLiteral("Tiếp tục"), true, false, [this, holder] {
        // The submission looks the typed code up itself.
        debouncer_.cancel();
        platform::unawaited(holder->submitFourPointTwo(context()));
    });
    column->addWidget(EKycPageLayout::betweenSides(continue_));
    column->addSpacing(24);
}

void EKycStepFourPointTwo::build() {
    auto* holder = watch<EKycStepFourNotifier>();
    const bool loaded = holder->isLeadInfoLoaded();
    const auto* record = holder->leadInfoResponseModel();
    const auto* request = holder->fourPointTwoRequestModel();
    // choosersLoad_ starts at -1, so the first build after loading always calls onLoadLanded. With
    // loadCount 1 it runs once and stores 1, and later builds skip it. A reload that raises
    // loadCount to 2 runs it again.
    if (loaded && choosersLoad_ != holder->loadCount()) {
        onLoadLanded(holder);
    }

    accountNumber_->setContent(accountText());
    // Until the record is loaded and present, the fee row is hidden; feeText would return an empty
    // string then anyway.
    feeRow_->setVisible(loaded && record);
    fee_->setContent(feeText());
    detailGap_->setVisible(isShowDetail_);
    // detail_ sits inside the wrapper made by betweenSides, so the wrapper is hidden to remove its
    // side margins as well.
    detail_->parentWidget()->setVisible(isShowDetail_);

    // Until loading finishes, the fields show empty text rather than whatever the request held
    // before.
    userName_->setText(loaded && request ? request->userNameRegisterTiv : QString());
    userName_->setEnabled(holder->shouldEnableUserNameRegisterTiv());
    userName_->setErrorText(holder->usernameError());
    email_->setText(loaded && request ? request->emailRegisterTiv : QString());
    email_->setErrorText(holder->emailError());

    cardQuestion_->setSelectedIndex(holder->openVelorCard());
    cardError_->setText(holder->errCardRegister());
    nameInCardRow_->setVisible(holder->isDebitCardWanted());
    nameInCard_->setContent(record ? record->data.nameInCard : QString());
    // When the card is declined, both gaps collapse to zero so the empty card area takes no space.
    cardGapAbove_->setFixedHeight(holder->isDebitCardDeclined() ? 0 : 16);
    cardGapBelow_->setFixedHeight(holder->isDebitCardDeclined() ? 0 : 16);
    cards_->build(holder, isBaseUrlLoaded_, baseUrl_);

    // Hidden under the same condition for which checkFourPointTwo skips the virtual-card error, so
    // a hidden question never blocks the submission.
    virtualCard_->setVisible(!holder->isDebitCardDeclined());
    EKycOpenVirtualCard::State virtualState;
    virtualState.openVirtualCard = holder->openVirtualCard();
    virtualState.errorVirtualCard = holder->errorVirtualCard();
    virtualState.answerError = holder->answerError();
    virtualState.isLeadInfoLoaded = loaded;
    virtualState.secretQuestion = request ? request->secretQuestion : QString();
    virtualState.answerQuestion = request ? request->answerQuestion : QString();
    virtualCard_->setState(virtualState);

    delivery_->build();
    referrerGap_->setFixedHeight(holder->isDebitCardUnanswered() ? 0 : 16);

    referrer_->setText(holder->daoCodeInput());
    referrerName_->setText(holder->daoName());
    referrerError_->setText(holder->daoError());
    // The error line is hidden while empty, and shownReferrerError then returns an empty string.
    referrerError_->setVisible(!holder->daoError().isEmpty());
    continue_->setLoading(holder->isLoading());
}

QString EKycStepFourPointTwo::accountText() const {
    auto* holder = read<EKycStepFourNotifier>();
    const auto* record = holder->leadInfoResponseModel();
    if (!holder->isLeadInfoLoaded() || !record) {
        return QString();
    }
    // Only records of type "SPECIAL" show their account number; any other type gets the fixed
    // message.
    if (record->data.type == QLatin1String("SPECIAL")) {
        return record->data.accountNumber;
    }
    return QStringLiteral("Số tài khoản sẽ gửi về số\nđiện thoại bạn đăng ký");
}

QString EKycStepFourPointTwo::feeText() const {
    auto* holder = read<EKycStepFourNotifier>();
    const auto* record = holder->leadInfoResponseModel();
    if (!holder->isLeadInfoLoaded() || !record) {
        return QString();
    }
    return feeTextOf(record->data.onlineFeeAmount, record->data.feeCurrency);
}

QString EKycStepFourPointTwo::feeTextOf(const QString& amount, const QString& currency) {
    // An empty amount or exactly "0" counts as free. "0.00" is not caught here and goes on to the
    // formatter.
    if (amount.isEmpty() || amount == QLatin1String("0")) {
        return QStringLiteral("Miễn phí");
    }
    // A fee that is not a number is shown as the service sent it.
    const QString shown = EKycMoneyFormat::oCcy(amount).value_or(amount);
    // Example: amount "abc" with currency "VND" fails to format, so the result is "abc VND".
    return shown + QLatin1Char(' ') + currency;
}

QString EKycStepFourPointTwo::shownCardError() const {
    return cardError_->text();
}

QString EKycStepFourPointTwo::shownNameInCard() const {
    // An empty string is returned while the row is hidden, even if the record holds a name.
    return nameInCardRow_->isHidden() ? QString() : nameInCard_->content();
}

EKycMultipleCards* EKycStepFourPointTwo::multipleCards() const {
    // These accessors return null before onInserted has created the helpers.
    return cards_ ? cards_->multipleCards() : nullptr;
}

EKycSingleCard* EKycStepFourPointTwo::singleCard() const {
    return cards_ ? cards_->singleCard() : nullptr;
}

QWidget* EKycStepFourPointTwo::cardProgress() const {
    return cards_ ? cards_->cardProgress() : nullptr;
}

EKycCheckedButtons* EKycStepFourPointTwo::deliveryChoice() const {
    return delivery_ ? delivery_->deliveryChoice() : nullptr;
}

EKycChooseAddress* EKycStepFourPointTwo::deliveryAddress() const {
    return delivery_ ? delivery_->deliveryAddress() : nullptr;
}

EKycChooseAddressLoading* EKycStepFourPointTwo::deliveryAddressLoading() const {
    return delivery_ ? delivery_->deliveryAddressLoading() : nullptr;
}

EKycChooseBranch* EKycStepFourPointTwo::deliveryBranch() const {
    return delivery_ ? delivery_->deliveryBranch() : nullptr;
}

EKycChooseBranch* EKycStepFourPointTwo::secondBranch() const {
    return delivery_ ? delivery_->secondBranch() : nullptr;
}

EKycChooseBranch* EKycStepFourPointTwo::transactionBranch() const {
    return delivery_ ? delivery_->transactionBranch() : nullptr;
}

QWidget* EKycStepFourPointTwo::transactionBranchTitle() const {
    return delivery_ ? delivery_->transactionTitle() : nullptr;
}

EKycOpenVirtualCard* EKycStepFourPointTwo::virtualCard() const {
    // Null while hidden, which build() sets when the debit card is declined.
    return virtualCard_->isHidden() ? nullptr : virtualCard_;
}

QString EKycStepFourPointTwo::shownReferrerName() const {
    return referrerName_->text();
}

QString EKycStepFourPointTwo::shownReferrerError() const {
    return referrerError_->isHidden() ? QString() : referrerError_->text();
}

void EKycStepFourPointTwo::onLoadLanded(EKycStepFourNotifier* holder) {
    // The request may have changed: the choosers are made anew from it.
    choosersLoad_ = holder->loadCount();
    // Dropping the delivery choosers makes the helper create new ones from the reloaded request.
    delivery_->dropChoosers();
    if (holder->isDaoLookupNeeded()) {
        // If the holder reports that the stored referrer code needs a lookup, it is looked up
        // again so the name and error match the new load.
        platform::unawaited(holder->getDAO(holder->daoCodeInput()));
    }
}

void EKycStepFourPointTwo::showFirstFault() {
    // The order follows the page from top to bottom, so the topmost fault wins. The card list
    // counts as at fault only when it is shown with nothing selected (index below 0).
    const QList<QWidget*> faults{
        userName_->shownError().isEmpty() ? nullptr : userName_,
        email_->shownError().isEmpty() ? nullptr : email_,
        cardError_->text().isEmpty() ? nullptr : cardQuestion_,
        multipleCards() && multipleCards()->selectedIndex() < 0 ? multipleCards() : nullptr,
        virtualCard_->isVisible() ? virtualCard_->firstFault() : nullptr,
        deliveryAddress() ? deliveryAddress()->firstFault() : nullptr,
        deliveryBranch() ? deliveryBranch()->firstFault() : nullptr,
        referrerError_->isHidden() ? nullptr : referrer_};
    for (QWidget* fault : faults) {
        if (fault) {
            // The vertical margin keeps the control a third of the viewport below the edge. With a
            // 600-pixel viewport the margin is 200 pixels.
            scroll_->ensureWidgetVisible(fault, 0, scroll_->viewport()->height() / 3);
            return;
        }
    }
}

void EKycStepFourPointTwo::onCardAnswered(int index) {
    // The holder writes the answer into the request.
    auto* holder = read<EKycStepFourNotifier>();
    holder->setOpenVelorCard(index);
    holder->setErrCardRegister();
}

int EKycStepFourPointTwo::selectedDeliveryIndex() const {
    return EKycFourPointTwoDelivery::selectedIndex(read<EKycStepFourNotifier>());
}

void EKycStepFourPointTwo::onReferrerChanged(const QString& code) {
    // The code is stored at once so build() shows the typed text back unchanged. Only the lookup
    // waits.
    read<EKycStepFourNotifier>()->setDaoCodeInput(code);
    QPointer<EKycStepFourPointTwo> self(this);
    // The lookup runs after kReferrerDelayMs with the code captured at this keystroke. It is
    // skipped if the page was destroyed or removed before the delay ran out.
    debouncer_.run([self, code] {
        if (self && self->isMounted()) {
            platform::unawaited(self->read<EKycStepFourNotifier>()->getDAO(code));
        }
    });
}

}  // namespace ekyc
