/*
 * Lays out step two once and then keeps it in step with the state holders. onInserted hands the
 * last step to EKycStepTwoNotifier, fills the length ranges and builds every widget through
 * layOut, keeping pointers to the ones build() updates. build() reads both notifiers and sets
 * selection, texts, visibility and loading on those widgets, then refreshes the results table.
 * User actions only call the notifier: the main button runs search, a row's button selects that
 * account, the decline link releases the special number. After a search that found numbers,
 * revealAfterBuild_ makes the next build scroll the results to the top of the view.
 */
#include "ekyc/step_two/ekyc_step_two.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_picture.h"
#include "ekyc/components/ekyc_radio.h"
#include "ekyc/components/ekyc_spinner.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "ekyc/step_two/fee_modal/fee_detail_modal.h"
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_buttons.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"
#include "platform/ui/build_context.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

// Matches the help text's upper bound and the last length range, 13 to 15.
constexpr int kMaxTailLength = 15;

// The busy circle of the decline row, 22 by 22 with a 2-pixel stroke.
class Spinner : public QWidget {
public:
    Spinner() : spin_(EKycSpinner::animation(this)) {
        setFixedSize(22, 22);
        spin_->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(EKycColors::spinnerArc(), 2, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, as drawArc takes them. With an animation value of
        // 0 the arc starts at the top, 90 degrees; rising values move the start clockwise, and the
        // negative span draws three quarters of a circle clockwise from there.
        const int start = int(90 - spin_->currentValue().toDouble()) * 16;
        // Inset by one pixel so the 2-pixel stroke stays inside the widget.
        painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), start, -270 * 16);
    }

private:
    QVariantAnimation* spin_;
};

QPushButton* textButton(const QString& text, int size, const QColor& colour) {
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(EKycFonts::font(EKycFonts::kMedium, size, 400));
    // The colour is written with its alpha, so a translucent colour stays translucent in the style
    // sheet.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
            .arg(colour.name(QColor::HexArgb)));
    return button;
}

// The range of the wanted ending follows its length; shorter endings count as the first range.
int rangeForLength(qsizetype length) {
    // Example: "686868" has length 6 and gets 0; ten digits get 2. The results are indices into
    // the notifier's length ranges: 0 is 3–6, 1 is 7–9, 2 is 10–12, 3 is 13–15.
    if (length >= 13 && length <= 15) {
        return 3;
    }
    if (length >= 10 && length <= 12) {
        return 2;
    }
    if (length >= 7 && length <= 9) {
        return 1;
    }
    return 0;
}

}  // namespace

// Only stored here; onInserted passes it to the notifier.
EKycStepTwo::EKycStepTwo(QString lastStep) : lastStep_(std::move(lastStep)) {
    setObjectName(QStringLiteral("EKycStepTwo"));
    setClearsFocusOnTap(true);
}

void EKycStepTwo::onInserted() {
    auto* holder = read<EKycStepTwoNotifier>();
    holder->setLastStep(lastStep_);
    // Must come before layOut, which reads the filled range list for the drop-down.
    holder->initTailNumberTypeDropDownButtonList();
    layOut(holder);
    // The field exists only after layOut, so the filter is installed last.
    tailField_->installEventFilter(this);
}

void EKycStepTwo::layOut(EKycStepTwoNotifier* holder) {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    EKycPageLayout::addHead(column, 2);
    column->addSpacing(16);
    column->addWidget(makeOffer());
    column->addSpacing(16);
    column->addWidget(makeKindChoice(holder));
    column->addWidget(makeRangeChooser(holder));

    main_ =
        new EKycButtonAction(QStringLiteral("Tiếp tục"), true, holder->isLoading(), [this, holder] {
            if (QWidget* focused = focusWidget()) {
                focused->clearFocus();
            }
            // search guards itself against this page going away while the call runs.
            platform::unawaited(search(holder));
        });
    column->addWidget(EKycPageLayout::betweenSides(main_));
    column->addSpacing(16);

    // Starts with the holder's current buttons and selection; build() replaces both on each change
    // through setModels.
    selectButtons_ = new EKycStepTwoSelectButtons(
        holder->selectButtons(), holder->selectedEKycStepTwoSelectButtonIndex(),
        [holder](const EKycStepTwoSelectButtonModel& model) {
            // Storing the index changes which length the table filters on.
            holder->setSelectedEKycStepTwoSelectButtonIndex(model.index);
        });
    column->addWidget(selectButtons_);
    column->addSpacing(19);

    // The notifier ignores this press while any other step-two call is running.
    accountList_ = new EKycAccountList(holder, [this, holder](const EKycAccountListModel& row) {
        platform::unawaited(holder->selectSpecialAccount(context(), row));
    });
    // Centred because the list's width is fixed from the screen size.
    column->addWidget(accountList_, 0, Qt::AlignHCenter);
    column->addSpacing(19);
    column->addWidget(makeDeclineRow(holder));
    column->addSpacing(16);
    column->addStretch();

    // The whole column scrolls; revealResults moves this scroll area.
    scroll_ = EKycPageLayout::scrollBody(this, content);
}

QWidget* EKycStepTwo::makeOffer() {
    auto* box = new QWidget();
    auto* column = EKycPageLayout::columnOf(box, {.left = 16, .right = 16});
    column->addWidget(new EKycMediumText(
        QStringLiteral("Kestal tặng bạn 1 số tài khoản như ý: số ngày sinh nhật, số điện thoại"),
        14, 400, false, Qt::AlignHCenter));
    column->addSpacing(8);
    auto* link = textButton(QStringLiteral("Chi tiết biểu phí"), 14, EKycColors::green());
    link->setObjectName(QStringLiteral("feeLink"));
    // Goes through openFeeSchedule, which refuses while a choice is in progress.
    connect(link, &QPushButton::clicked, this, &EKycStepTwo::openFeeSchedule);
    column->addWidget(link, 0, Qt::AlignHCenter);
    feeLink_ = link;
    return box;
}

QWidget* EKycStepTwo::makeKindChoice(EKycStepTwoNotifier* holder) {
    auto* box = new QWidget();
    auto* column = EKycPageLayout::columnOf(box);

    phoneRadio_ = new EKycRadio(
        holder->specialNumberType() == EKycStepTwoNotifier::kPhoneNumberType,
        QStringLiteral("Tôi muốn chọn số điện thoại làm số tài khoản"),
        [holder] { holder->setSpecialNumberType(EKycStepTwoNotifier::kPhoneNumberType); });
    column->addWidget(EKycPageLayout::betweenSides(phoneRadio_));
    column->addSpacing(16);

    EKycEditText::Options phone;
    phone.initialText = read<EKycStepOneNotifier>()->phoneNumber();
    // Step one's phone number, shown for reading only; build() keeps its text current.
    phone.enabled = false;
    phoneField_ = new EKycEditText(phone);
    column->addWidget(EKycPageLayout::betweenSides(phoneField_));

    tailRadio_ = new EKycRadio(
        holder->specialNumberType() == EKycStepTwoNotifier::kTailNumberType,
        QStringLiteral("Chọn đuôi số tài khoản mong muốn"),
        [holder] { holder->setSpecialNumberType(EKycStepTwoNotifier::kTailNumberType); });
    column->addWidget(EKycPageLayout::betweenSides(tailRadio_));
    column->addSpacing(16);

    tailField_ = new EKycTextField();
    tailField_->setObjectName(QStringLiteral("tailField"));
    tailField_->setPlaceholderText(QStringLiteral("Ví dụ: 686868"));
    tailField_->setMaxLength(kMaxTailLength);
    tailField_->setInputMethodHints(Qt::ImhDigitsOnly);
    tailField_->setText(holder->tailNumber());
    // textEdited fires only on user edits, not on setText, so build() writing the holder's text
    // back does not call onTailNumberChanged again.
    connect(tailField_, &QLineEdit::textEdited, this, &EKycStepTwo::onTailNumberChanged);
    column->addWidget(EKycPageLayout::padded(tailField_, {.left = 16, .right = 16, .bottom = 6}));

    auto* help = new EKycTextLine(QStringLiteral("Nhập dãy số từ 3 đến 15 ký tự "),
                                  EKycFonts::kMedium, 12, 400, EKycColors::dark());
    column->addWidget(EKycPageLayout::betweenSides(help));
    column->addSpacing(16);
    return box;
}

QWidget* EKycStepTwo::makeRangeChooser(EKycStepTwoNotifier* holder) {
    auto* box = new QWidget();
    auto* column = EKycPageLayout::columnOf(box, {.left = 16, .right = 16});
    column->addWidget(new EKycMediumText(QStringLiteral("Chọn độ dài số tài khoản"), 14, 400, false,
                                         Qt::AlignLeft));
    column->addSpacing(8);
    rangeDropDown_ =
        new EKycDropDownButton(holder->tailNumberTypes(), holder->selectedTailNumberType(),
                               [holder](int id) { holder->setSelectedTailNumberType(id); });
    column->addWidget(rangeDropDown_);
    column->addSpacing(16);
    rangeChooser_ = box;
    return box;
}

QWidget* EKycStepTwo::makeDeclineRow(EKycStepTwoNotifier* holder) {
    auto* box = new QWidget();
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(16, 0, 16, 0);

    // Shown in place of the decline row while the decline call runs; build() switches the two.
    declineSpinner_ = new Spinner();
    stack->addWidget(declineSpinner_, 0, Qt::AlignHCenter);

    declineRow_ = new QWidget();
    auto* row = new QHBoxLayout(declineRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* decline =
        textButton(QStringLiteral("Tôi không muốn sử dụng số đẹp"), 12, EKycColors::buttonGrey());
    decline->setObjectName(QStringLiteral("declineButton"));
    connect(decline, &QPushButton::clicked, this,
            [this, holder] { platform::unawaited(holder->uselectedSpecialAccount(context())); });
    decline_ = decline;
    auto* arrow = EKycPicture::of(QStringLiteral("assets/images/ic_arrow_right.png"), {24, 24});
    row->addStretch();
    row->addWidget(decline);
    row->addWidget(arrow);
    row->addStretch();
    stack->addWidget(declineRow_);
    return box;
}

void EKycStepTwo::build() {
    auto* holder = watch<EKycStepTwoNotifier>();
    auto* stepOne = watch<EKycStepOneNotifier>();
    const bool phoneKind = holder->specialNumberType() == EKycStepTwoNotifier::kPhoneNumberType;
    const bool tailKind = holder->specialNumberType() == EKycStepTwoNotifier::kTailNumberType;
    phoneRadio_->setSelected(phoneKind);
    tailRadio_->setSelected(tailKind);
    phoneField_->setText(stepOne->phoneNumber());
    // Set only when it differs, since setText would move the cursor to the end while the customer
    // types.
    if (tailField_->text() != holder->tailNumber()) {
        tailField_->setText(holder->tailNumber());
    }
    // The length range only matters for an ending search, so it is hidden for the phone choice.
    rangeChooser_->setVisible(tailKind);
    rangeDropDown_->setSelectedIndex(holder->selectedTailNumberType());
    // The phone choice goes straight on; the ending choice searches first.
    main_->setTitle(phoneKind ? QStringLiteral("Tiếp tục") : QStringLiteral("Tìm kiếm"));
    main_->setLoading(holder->isLoading());
    selectButtons_->setModels(holder->selectButtons(),
                              holder->selectedEKycStepTwoSelectButtonIndex());
    accountList_->refresh();
    declineSpinner_->setVisible(holder->isLoadingUnselectedAccount());
    declineRow_->setVisible(!holder->isLoadingUnselectedAccount());
    if (revealAfterBuild_) {
        // Cleared before scrolling so one search scrolls only once.
        revealAfterBuild_ = false;
        revealResults();
    }
}

QCoro::Task<> EKycStepTwo::search(EKycStepTwoNotifier* holder) {
    // The QPointer becomes null if the page is deleted during the call, so nothing is touched
    // afterwards.
    QPointer<EKycStepTwo> self(this);
    co_await holder->searchSpecialAccount(context());
    // Nothing scrolls when the page has left or the search found no numbers.
    if (self && self->isMounted() && !holder->accountList().isEmpty()) {
        // After the build that shows the table.
        self->revealAfterBuild_ = true;
        self->markNeedsBuild();
    }
}

void EKycStepTwo::revealResults() {
    // Queued behind the rows the build has just added, which show themselves on a queued call;
    // their layout runs first, then the page scrolls the length buttons and the table up to the
    // top of the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The table, the page's column and the scroll view lay out one after another.
            QScrollBar* bar = scroll_->verticalScrollBar();
            int before = -1;
            // Runs pending layout requests until the scroll range stops changing, at most five
            // rounds. Example: the maximum starts at 0, becomes 400, then 900 and stays there;
            // three rounds run and the next check ends the loop.
            for (int round = 0; round < 5 && bar->maximum() != before; ++round) {
                before = bar->maximum();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            }
            // Puts the length buttons at the top; a value past the maximum is clamped by the
            // scroll bar, so near the page end it scrolls as far as it can.
            bar->setValue(selectButtons_->mapTo(scroll_->widget(), QPoint(0, 0)).y());
        },
        Qt::QueuedConnection);
}

bool EKycStepTwo::eventFilter(QObject* watched, QEvent* event) {
    // Going into the ending field means the customer wants an ending.
    if (watched == tailField_ && event->type() == QEvent::FocusIn && isMounted()) {
        read<EKycStepTwoNotifier>()->setSpecialNumberType(EKycStepTwoNotifier::kTailNumberType);
    }
    // The event is not consumed; it still goes on to the base filter.
    return platform::Page::eventFilter(watched, event);
}

void EKycStepTwo::onTailNumberChanged(const QString& text) {
    auto* holder = read<EKycStepTwoNotifier>();
    holder->setTailNumber(text);
    // The range follows the ending's length, so a 10-digit ending selects 10 to 12.
    holder->setSelectedTailNumberType(rangeForLength(text.size()));
}

bool EKycStepTwo::canLeave() const {
    // The next page opens over this one once the number is reserved or released.
    return !isMounted() || !read<EKycStepTwoNotifier>()->isChoosing();
}

void EKycStepTwo::openFeeSchedule() {
    if (isMounted() && canLeave()) {
        // The fee schedule opens as a modal page on top of this one.
        navigator()->push(new FeeDetailModal());
    }
}

}  // namespace ekyc
