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
#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/detail_kestal_tiv/detail_kestal_tiv.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_card_model.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/components/single_card/ekyc_circular_progress.h"
#include "ekyc/step_four/components/single_card/ekyc_single_card.h"
#include "ekyc/step_four/components/titles/ekyc_detail_button.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_content_with_dot.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_house.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_person.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_pointer.h"
#include "ekyc/step_four/ekyc_request_writer.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_options.h"
#include "ekyc/step_four/four_point_checks.h"
#include "ekyc/utils/ekyc_money_format.h"
#include "platform/async/unawaited.h"

namespace ekyc {

namespace {

const QString kBranchTitle = QStringLiteral("Lựa chọn chi nhánh thuận tiện giao dịch");

// Removes a widget that is no longer shown; the next showing makes a fresh one.
template <class T>
void drop(QPointer<T>& widget) {
    delete widget.data();
    widget = nullptr;
}

}  // namespace

EKycStepFourPointTwo::EKycStepFourPointTwo() {
    setObjectName(QStringLiteral("EKycStepFourPointTwo"));
    setClearsFocusOnTap(true);
}

void EKycStepFourPointTwo::onInserted() {
    auto* holder = read<EKycStepFourNotifier>();
    layOut(holder);
    platform::unawaited(loadBaseUrl());
    platform::unawaited(holder->loadLeadInfo());
    platform::unawaited(holder->getListCards());
}

QCoro::Task<> EKycStepFourPointTwo::loadBaseUrl() {
    QPointer<EKycStepFourPointTwo> self(this);
    const QString url = co_await ApiHelper::getUrl();
    if (!self) {
        co_return;
    }
    baseUrl_ = url;
    isBaseUrlLoaded_ = true;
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

    scroll_ = EKycPageLayout::scrollBody(this, content);
    // The marks are drawn and laid out before the page moves to the first.
    connect(holder, &EKycStepFourNotifier::refused, this, [this] {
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
    name.maxLength = 50;
    const EKycRequestWriter write(holder);
    name.callback = write.field(&FourPointTwoRequestModel::userNameRegisterTiv);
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

    cardGapAbove_ = EKycPageLayout::gap(16);
    column->addWidget(cardGapAbove_);
    auto* cardHolder = new QWidget();
    cardSlot_ = EKycPageLayout::columnOf(cardHolder);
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

    deliveryBlock_ = makeDeliveryBlock();
    column->addWidget(deliveryBlock_);
    transactionBlock_ = makeTransactionBlock();
    column->addWidget(transactionBlock_);
    referrerGap_ = EKycPageLayout::gap(16);
    column->addWidget(referrerGap_);
}

QWidget* EKycStepFourPointTwo::makeDeliveryBlock() {
    auto* block = new QWidget();
    auto* column = EKycPageLayout::columnOf(block);
    column->addWidget(EKycPageLayout::betweenSides(new EKycStepFourTitleWithHouse(
        QStringLiteral("Lựa chọn địa chỉ nhận thẻ"), QStringLiteral(" (Miễn phí vận chuyển)"))));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycMediumText(
        QStringLiteral("Tôi muốn nhận thẻ tại"), 14, 400, false, Qt::AlignLeft)));
    column->addSpacing(16);
    deliveryChoice_ = new EKycCheckedButtons(
        EKycStepFourOptions::deliveryOptions(),
        [this](const EKycCheckedButtonModel& option) { onDeliveryPicked(option.index); }, 0);
    column->addWidget(EKycPageLayout::betweenSides(deliveryChoice_));
    column->addSpacing(16);
    auto* slot = new QWidget();
    // The choosers stand between the side gaps.
    deliverySlot_ = EKycPageLayout::columnOf(slot, {.left = 16, .right = 16});
    column->addWidget(slot);

    secondBranchPart_ = new QWidget();
    auto* second = EKycPageLayout::columnOf(secondBranchPart_);
    second->addSpacing(16);
    secondBranchTitle_ =
        EKycPageLayout::betweenSides(new EKycStepFourTitleWithHouse(kBranchTitle, QString()));
    second->addWidget(secondBranchTitle_);
    second->addSpacing(16);
    auto* secondSlot = new QWidget();
    secondBranchSlot_ = EKycPageLayout::columnOf(secondSlot, {.left = 16, .right = 16});
    second->addWidget(secondSlot);
    column->addWidget(secondBranchPart_);
    return block;
}

QWidget* EKycStepFourPointTwo::makeTransactionBlock() {
    auto* block = new QWidget();
    auto* column = EKycPageLayout::columnOf(block);
    column->addSpacing(16);
    transactionTitle_ =
        EKycPageLayout::betweenSides(new EKycStepFourTitleWithHouse(kBranchTitle, QString()));
    column->addWidget(transactionTitle_);
    column->addSpacing(16);
    auto* slot = new QWidget();
    transactionSlot_ = EKycPageLayout::columnOf(slot, {.left = 16, .right = 16});
    column->addWidget(slot);
    return block;
}

void EKycStepFourPointTwo::addReferrerSection(QVBoxLayout* column, EKycStepFourNotifier* holder) {
    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleWithPerson(QStringLiteral("NGƯỜI GIỚI THIỆU"))));
    column->addSpacing(8);
    EKycEditText::Options code;
    code.hintText = QStringLiteral("Nhập mã người giới thiệu");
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
    if (loaded && choosersLoad_ != holder->loadCount()) {
        onLoadLanded(holder);
    }

    accountNumber_->setContent(accountText());
    feeRow_->setVisible(loaded && record);
    fee_->setContent(feeText());
    detailGap_->setVisible(isShowDetail_);
    detail_->parentWidget()->setVisible(isShowDetail_);

    userName_->setText(loaded && request ? request->userNameRegisterTiv : QString());
    userName_->setEnabled(holder->shouldEnableUserNameRegisterTiv());
    userName_->setErrorText(holder->usernameError());
    email_->setText(loaded && request ? request->emailRegisterTiv : QString());
    email_->setErrorText(holder->emailError());

    cardQuestion_->setSelectedIndex(holder->openVelorCard());
    cardError_->setText(holder->errCardRegister());
    nameInCardRow_->setVisible(holder->isDebitCardWanted());
    nameInCard_->setContent(record ? record->data.nameInCard : QString());
    cardGapAbove_->setFixedHeight(holder->isDebitCardDeclined() ? 0 : 16);
    cardGapBelow_->setFixedHeight(holder->isDebitCardDeclined() ? 0 : 16);
    buildCardWidget(holder);

    virtualCard_->setVisible(!holder->isDebitCardDeclined());
    EKycOpenVirtualCard::State virtualState;
    virtualState.openVirtualCard = holder->openVirtualCard();
    virtualState.errorVirtualCard = holder->errorVirtualCard();
    virtualState.answerError = holder->answerError();
    virtualState.isLeadInfoLoaded = loaded;
    virtualState.secretQuestion = request ? request->secretQuestion : QString();
    virtualState.answerQuestion = request ? request->answerQuestion : QString();
    virtualCard_->setState(virtualState);

    buildDelivery(holder);
    referrerGap_->setFixedHeight(holder->isDebitCardUnanswered() ? 0 : 16);

    referrer_->setText(holder->daoCodeInput());
    referrerName_->setText(holder->daoName());
    referrerError_->setText(holder->daoError());
    referrerError_->setVisible(!holder->daoError().isEmpty());
    continue_->setLoading(holder->isLoading());
}

QString EKycStepFourPointTwo::accountText() const {
    auto* holder = read<EKycStepFourNotifier>();
    const auto* record = holder->leadInfoResponseModel();
    if (!holder->isLeadInfoLoaded() || !record) {
        return QString();
    }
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
    if (amount.isEmpty() || amount == QLatin1String("0")) {
        return QStringLiteral("Miễn phí");
    }
    // A fee that is not a number is shown as the service sent it.
    const QString shown = EKycMoneyFormat::oCcy(amount).value_or(amount);
    return shown + QLatin1Char(' ') + currency;
}

QString EKycStepFourPointTwo::shownCardError() const {
    return cardError_->text();
}

QString EKycStepFourPointTwo::shownNameInCard() const {
    return nameInCardRow_->isHidden() ? QString() : nameInCard_->content();
}

EKycMultipleCards* EKycStepFourPointTwo::multipleCards() const {
    return multipleCards_;
}

EKycSingleCard* EKycStepFourPointTwo::singleCard() const {
    return singleCard_;
}

EKycChooseAddress* EKycStepFourPointTwo::deliveryAddress() const {
    return deliveryAddress_;
}

EKycChooseAddressLoading* EKycStepFourPointTwo::deliveryAddressLoading() const {
    return deliveryAddressLoading_;
}

EKycChooseBranch* EKycStepFourPointTwo::deliveryBranch() const {
    return deliveryBranch_;
}

EKycChooseBranch* EKycStepFourPointTwo::secondBranch() const {
    return secondBranch_;
}

EKycChooseBranch* EKycStepFourPointTwo::transactionBranch() const {
    return transactionBranch_;
}

EKycOpenVirtualCard* EKycStepFourPointTwo::virtualCard() const {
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
    drop(deliveryAddress_);
    drop(deliveryBranch_);
    drop(secondBranch_);
    drop(transactionBranch_);
    if (holder->isDaoLookupNeeded()) {
        platform::unawaited(holder->getDAO(holder->daoCodeInput()));
    }
}

void EKycStepFourPointTwo::showFirstFault() {
    const QList<QWidget*> faults{
        userName_->shownError().isEmpty() ? nullptr : userName_,
        email_->shownError().isEmpty() ? nullptr : email_,
        cardError_->text().isEmpty() ? nullptr : cardQuestion_,
        multipleCards_ && multipleCards_->selectedIndex() < 0 ? multipleCards_.data() : nullptr,
        virtualCard_->isVisible() ? virtualCard_->firstFault() : nullptr,
        deliveryAddress_ ? deliveryAddress_->firstFault() : nullptr,
        deliveryBranch_ ? deliveryBranch_->firstFault() : nullptr,
        referrerError_->isHidden() ? nullptr : referrer_};
    for (QWidget* fault : faults) {
        if (fault) {
            scroll_->ensureWidgetVisible(fault, 0, scroll_->viewport()->height() / 3);
            return;
        }
    }
}

void EKycStepFourPointTwo::buildCardWidget(EKycStepFourNotifier* holder) {
    const auto cards = EKycCardModel::listFrom(holder->listCards());
    const bool shown = !holder->isDebitCardDeclined();
    QString key;
    if (shown && cards.size() > 1) {
        key = QStringLiteral("list");
    } else if (shown && isBaseUrlLoaded_) {
        key = cards.isEmpty() ? QStringLiteral("progress") : QStringLiteral("single");
    }
    for (const auto& card : cards) {
        key += QLatin1Char('|') + card.cardType + QLatin1Char('|') + card.cardImage;
    }
    if (key != cardWidgetKey_) {
        cardWidgetKey_ = key;
        drop(multipleCards_);
        drop(singleCard_);
        drop(cardProgress_);
        if (key.startsWith(QLatin1String("list"))) {
            multipleCards_ = new EKycMultipleCards(
                cards, QString(), QString(),
                [card = EKycRequestWriter(holder).field(&FourPointTwoRequestModel::cardRegister)](
                    const EKycCardModel& picked, int) { card(picked.cardType); });
            cardSlot_->addWidget(multipleCards_);
        } else if (key.startsWith(QLatin1String("single"))) {
            singleCard_ = new EKycSingleCard(
                cards.first().cardName, EKycCardModel::imageUrl(baseUrl_, cards.first().cardImage),
                cards);
            cardSlot_->addWidget(singleCard_);
        } else if (key.startsWith(QLatin1String("progress"))) {
            cardProgress_ = new EKycCircularProgress();
            cardSlot_->addWidget(cardProgress_, 0, Qt::AlignHCenter);
        }
    }
    if (multipleCards_) {
        multipleCards_->setBaseUrl(isBaseUrlLoaded_ ? baseUrl_ : QString());
        const auto* request = holder->fourPointTwoRequestModel();
        multipleCards_->selectCardType(request ? request->cardRegister : QString());
    }
}

void EKycStepFourPointTwo::buildDelivery(EKycStepFourNotifier* holder) {
    const bool loaded = holder->isLeadInfoLoaded();
    const bool delivery = holder->isDebitCardWanted();
    const bool atAddress = delivery && selectedDeliveryIndex() == 0;
    deliveryBlock_->setVisible(delivery);
    transactionBlock_->setVisible(!delivery);
    deliveryChoice_->setSelectedIndex(selectedDeliveryIndex());

    if (!atAddress || loaded) {
        drop(deliveryAddressLoading_);
    }
    if (!atAddress || !loaded) {
        drop(deliveryAddress_);
    }
    if (atAddress && !loaded && !deliveryAddressLoading_) {
        deliveryAddressLoading_ = new EKycChooseAddressLoading();
        deliverySlot_->addWidget(deliveryAddressLoading_);
    }
    if (atAddress && loaded && !deliveryAddress_) {
        deliveryAddress_ = makeAddressChooser(holder);
        deliverySlot_->addWidget(deliveryAddress_);
    }
    if (deliveryAddress_) {
        const auto* request = holder->fourPointTwoRequestModel();
        deliveryAddress_->setDetailAddress(request ? request->receiveAtHomeDetail : QString());
        deliveryAddress_->setShowDetailError(holder->isReceiveAtCurrentAddressAddressError());
        deliveryAddress_->markMissing(holder->isFourPointTwoChecked());
    }

    // A branch chooser made before the catalogue arrived would keep an empty list: it is made
    // again once the record is loaded.
    const bool atBranch = delivery && selectedDeliveryIndex() == 1;
    if (!atBranch || (deliveryBranch_ && deliveryBranchLoaded_ != loaded)) {
        drop(deliveryBranch_);
    }
    if (atBranch && !deliveryBranch_) {
        deliveryBranch_ = makeBranchChooser(holder);
        deliveryBranchLoaded_ = loaded;
        deliverySlot_->addWidget(deliveryBranch_);
    }
    if (deliveryBranch_) {
        deliveryBranch_->markMissing(holder->isFourPointTwoChecked());
    }

    secondBranchPart_->setVisible(atAddress);
    secondBranchTitle_->setVisible(loaded);
    if (!atAddress || !loaded) {
        drop(secondBranch_);
    }
    if (atAddress && loaded && !secondBranch_) {
        secondBranch_ = makeBranchChooser(holder);
        secondBranchSlot_->addWidget(secondBranch_);
    }

    if (delivery || !loaded) {
        drop(transactionBranch_);
    }
    if (!delivery && loaded && !transactionBranch_) {
        transactionBranch_ = makeBranchChooser(holder);
        transactionSlot_->addWidget(transactionBranch_);
    }
}

EKycChooseAddress* EKycStepFourPointTwo::makeAddressChooser(EKycStepFourNotifier* holder) {
    // Seeded from the delivery address of the request, which is what the submission sends.
    const auto* request = holder->fourPointTwoRequestModel();
    EKycChooseAddress::Options options;
    options.provinceList = holder->provinceInfos();
    if (request) {
        options.initialProvinceCode = request->receiveAtHomeProvinceCode;
        options.initialDistrictCode = request->receiveAtHomeDistrictCode;
        options.initialWardCode = request->receiveAtHomeWardsCode;
        options.detailAddress = request->receiveAtHomeDetail;
    }
    options.showDetailError = holder->isReceiveAtCurrentAddressAddressError();
    using R = FourPointTwoRequestModel;
    const EKycRequestWriter write(holder);
    options.onProvinceSelected =
        write.level(&R::receiveAtHomeProvinceCode, &R::receiveAtHomeProvince);
    options.onDistrictSelected =
        write.level(&R::receiveAtHomeDistrictCode, &R::receiveAtHomeDistrict);
    options.onWardSelected = write.level(&R::receiveAtHomeWardsCode, &R::receiveAtHomeWards);
    options.onDetailChanged = write.field(&R::receiveAtHomeDetail);
    options.onDetailFocusLost = [holder] {
        const auto* r = holder->fourPointTwoRequestModel();
        holder->setIsReceiveAtCurrentAddressAddressError(
            !r || FourPointChecks::isStreetMissing(r->receiveAtHomeDetail));
    };
    return new EKycChooseAddress(options);
}

EKycChooseBranch* EKycStepFourPointTwo::makeBranchChooser(EKycStepFourNotifier* holder) {
    EKycChooseBranch::Options options;
    const auto* request = holder->fourPointTwoRequestModel();
    if (holder->isLeadInfoLoaded() && request) {
        // Shows the branch that the request sends, wherever in the catalogue it stands.
        options.provinceList = holder->branchProvinceInfos();
        const auto place =
            EKycAddressCatalogue::branchPlace(options.provinceList, request->receiveCardBranchCode);
        options.initialProvinceCode = place.provinceCode;
        options.initialDistrictCode = place.districtCode;
        options.initialBranchCode = request->receiveCardBranchCode;
    }
    // A new province or district clears the branch through this callback too.
    options.onBranchSelected =
        [branch =
             EKycRequestWriter(holder).field(&FourPointTwoRequestModel::receiveCardBranchCode)](
            const EKycSearchableListModel& entry) { branch(entry.itemCode); };
    return new EKycChooseBranch(options);
}

void EKycStepFourPointTwo::onCardAnswered(int index) {
    // The holder writes the answer into the request.
    auto* holder = read<EKycStepFourNotifier>();
    holder->setOpenVelorCard(index);
    holder->setErrCardRegister();
}

int EKycStepFourPointTwo::selectedDeliveryIndex() const {
    const auto* request = read<EKycStepFourNotifier>()->fourPointTwoRequestModel();
    return request && !request->isReceiveAtHome ? 1 : 0;
}

void EKycStepFourPointTwo::onDeliveryPicked(int index) {
    if (auto* request = read<EKycStepFourNotifier>()->fourPointTwoRequestModel()) {
        request->isReceiveAtHome = index == 0;
    }
    markNeedsBuild();
}

void EKycStepFourPointTwo::onReferrerChanged(const QString& code) {
    read<EKycStepFourNotifier>()->setDaoCodeInput(code);
    QPointer<EKycStepFourPointTwo> self(this);
    debouncer_.run([self, code] {
        if (self && self->isMounted()) {
            platform::unawaited(self->read<EKycStepFourNotifier>()->getDAO(code));
        }
    });
}

}  // namespace ekyc
