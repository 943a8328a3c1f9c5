/*
 * Drives the module's own controls with one finger at each phone size from
 * LayoutCheck::phoneSizes. init scripts the fake service's answers: step-four catalogues with
 * thirty extra provinces, the 4.1 and card-info records, the number search and the number select.
 * Each data-driven test names a control. arriveAt resizes the app window, opens the page that
 * holds the control through onStepTwo, onPointOne, onPointTwo or onOtp, stores in acted_ a check
 * of what a tap should do, and returns the control. The tests then drag or tap through TouchInput
 * and count what reaches the control with PressCounter. cleanup clears the keyboard rectangle that
 * the fold test may set.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_radio.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "platform/ui/app_host.h"
#include "platform/ui/field_into_view.h"
#include "platform/ui/touch_scroll.h"
#include "step_four/step_four_fixture.h"
#include "support/layout_check.h"
#include "support/module_harness.h"
#include "support/press_counter.h"
#include "support/service_paths.h"
#include "support/touch_input.h"

using namespace ekyc;
using namespace service_paths;
using nlohmann::json;

namespace {

// A search result for the given account, with both fees "0".
json number(const char* account) {
    return {{"account", account}, {"onlineFeeAmount", "0"}, {"offlineFeeAmount", "0"}};
}

// The step-four catalogue with thirty more provinces, so that a picker's list is longer than
// any phone.
json longCatalogue(bool withBranches) {
    // Starts from the shared step-four catalogue, with or without branches as asked.
    json catalogue = step_four::catalogue(withBranches);
    // Adds provinces P-1 to P-30, named "Tỉnh số 1" to "Tỉnh số 30". The last one is the entry the
    // picker test flicks to.
    for (int i = 1; i <= 30; ++i) {
        const std::string code = "P-" + std::to_string(i);
        // Each added province has one district with one ward and empty branch lists. For i = 30
        // the district code is "DP-30" and the ward code "WP-30".
        catalogue["provinceInfos"].push_back(
            {{"provinceName", "Tỉnh số " + std::to_string(i)},
             {"provinceCode", code},
             {"provinceType", "Tỉnh"},
             {"districtsInfos",
              {{{"districtName", "Huyện 1"},
                {"districtCode", "D" + code},
                {"districtType", "Huyện"},
                {"wardsInfos", {step_four::ward(("W" + code).c_str(), "Xã 1")}},
                {"branchInfos", json::array()}}}},
             {"branchInfos", json::array()}});
    }
    return catalogue;
}

QString sizeName(QSize size) {
    // A width of 360 and a height of 640 give "360x640", which is used in row and screenshot
    // names.
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Where a finger touches a control: option rows and radios on their mark, others in the middle.
QPoint whereToTouch(QWidget* control) {
    // Checked buttons and radios are touched 10 pixels from their left edge at half height, where
    // their mark is drawn.
    if (qobject_cast<EKycCheckedButton*>(control) || qobject_cast<EKycRadio*>(control)) {
        return QPoint(10, control->height() / 2);
    }
    return control->rect().center();
}

}  // namespace

// One finger on the module's own controls, at both phone sizes: a drag that starts on a button,
// a choice, a box, a list row or an OTP box moves the page and leaves the control as it was; a
// tap on the same control acts the moment the finger lifts. The pickers and the drop-down menu
// are scrolled and picked by touch, and a field that takes the focus below the fold comes into
// view above the keyboard.
class TouchControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        FakeOnboardingService& service = module_->service();
        // The reload answers are scripted first; the catalogue paths are then given the longer
        // catalogues.
        step_four::scriptReload(service);
        service.script(kNoBranch, 200, envelope("SUCCESS", longCatalogue(false)));
        service.script(kWithBranch, 200, envelope("SUCCESS", longCatalogue(true)));
        service.script(kFourPointOne, 200, envelope("SUCCESS", json::object()));
        // Page 4.2 asks whether a card is wanted whatever the offers.
        service.script(kCardInfo, 200, envelope("SUCCESS", {{"cards", json::array()}}));
        // The search answers with two vip3 numbers and one vip4 number.
        service.script(kSearch, 200,
                       envelope("SUCCESS", {{"vip3", {number("868"), number("968")}},
                                            {"vip4", {number("1868")}}}));
        service.script(kSelect, 200, envelope("SUCCESS", json::object()));
    }

    void cleanup() {
        // The keyboard rectangle is static on FieldIntoView, so it is cleared after each test to
        // keep it from reaching the next data row.
        platform::FieldIntoView::setKeyboardRectangle(std::nullopt);
        module_.reset();
    }

    void aDragFromAControlMovesThePageAndLeavesTheControl_data() { controls(); }

    void aDragFromAControlMovesThePageAndLeavesTheControl() {
        QFETCH(QSize, screen);
        QFETCH(QString, control);
        QFETCH(bool, pageMoves);
        QWidget* target = arriveAt(screen, control);
        QVERIFY(target);
        // The control is brought on screen first, so that the drag starts on it.
        QVERIFY(TouchInput::dragIntoView(target));
        // The last scroll view around the control is the page's own, and its vertical bar value
        // shows whether the page moved.
        QScrollBar* page = platform::TouchScroll::viewsAround(target).last()->verticalScrollBar();
        // The stack and the focus are recorded before the drag so the test can show that neither
        // changed.
        const QStringList stack = module_->stack();
        QWidget* focused = QApplication::focusWidget();
        PressCounter reached(target);

        const int before = page->value();
        // Towards the end where there is room, else back towards the start.
        const int towards = before < page->maximum() ? -1 : 1;
        TouchInput::drag(target, QPoint(0, towards * 150));
        // pageMoves is false only for the OTP box.
        QCOMPARE(page->value() != before, pageMoves);
        // No press or release may reach the control, which is why a choice stays unchosen and a
        // button does not fire.
        QCOMPARE(reached.presses(), 0);
        QCOMPARE(reached.releases(), 0);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(module_->stack(), stack);
        // The drag must not open a popup such as the drop-down's menu.
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void aTapOnTheSameControlActsAtOnce_data() { controls(); }

    void aTapOnTheSameControlActsAtOnce() {
        QFETCH(QSize, screen);
        QFETCH(QString, control);
        QWidget* target = arriveAt(screen, control);
        QVERIFY(target);
        QVERIFY(TouchInput::dragIntoView(target));
        PressCounter reached(target);

        // whereToTouch puts the finger on the mark of a radio or checked button, and in the middle
        // of any other control.
        TouchInput::tap(target, whereToTouch(target));
        // Handed on as the finger lifted, with nothing waited for.
        QVERIFY(reached.presses() > 0);
        QVERIFY(reached.releases() > 0);
        // acted_ was set by arriveAt for this control, and QTRY polls until it holds.
        QTRY_VERIFY2(acted_(), qPrintable(control + " did not act on a tap"));
        // The drop-down's tap leaves its menu open, so the menu is closed before the test ends.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // The address picker's list, longer than the screen, is flicked to its last province, which
    // a tap then picks.
    void thePickerIsScrolledToItsLastEntryAndPickedByTouch_data() { sizes(); }

    void thePickerIsScrolledToItsLastEntryAndPickedByTouch() {
        QFETCH(QSize, screen);
        QWidget* list = arriveAt(screen, QStringLiteral("list row"));
        QVERIFY(list);
        // For "list row", arriveAt returns the list's viewport, so its parent is the QListWidget.
        auto* view = qobject_cast<QListWidget*>(list->parentWidget());
        const QModelIndex last = view->model()->index(view->count() - 1, 0);
        QCOMPARE(last.data().toString(), QStringLiteral("Tỉnh số 30"));
        // The last row starts outside the viewport, which is what makes the flick necessary.
        QVERIFY(!view->viewport()->rect().contains(view->visualRect(last)));

        QVERIFY(flickUntilShown(view, last));
        TouchInput::tap(view->viewport(), view->visualRect(last).center());
        // Picking pops the picker back to 4.1, and the province box then shows the picked name.
        QTRY_COMPARE(module_->top()->objectName(), QStringLiteral("EKycStepFourPointOne"));
        QTRY_COMPARE(permanent()->provinceBox()->text(), QStringLiteral("Tỉnh số 30"));
    }

    // The purpose menu is opened by a tap, brought to its last entry by touch and picked by a
    // tap.
    void theDropDownMenuIsScrolledToItsLastEntryAndPickedByTouch_data() { sizes(); }

    void theDropDownMenuIsScrolledToItsLastEntryAndPickedByTouch() {
        QFETCH(QSize, screen);
        QWidget* box = arriveAt(screen, QStringLiteral("drop-down"));
        QVERIFY(box);
        QVERIFY(TouchInput::dragIntoView(box));
        TouchInput::tap(box);
        auto* combo = qobject_cast<QComboBox*>(box);
        QAbstractItemView* menu = combo->view();
        QTRY_VERIFY(menu->isVisible());
        // The last entry is at count - 1; its use code, checked below, is "CASH_FLOW".
        const QModelIndex last = menu->model()->index(combo->count() - 1, 0);

        QVERIFY(flickUntilShown(menu, last));
        TouchInput::tap(menu->viewport(), menu->visualRect(last).center());
        QTRY_VERIFY(!menu->isVisible());
        // The notifier records the last index, and the 4.1 request's uses follows the pick.
        QTRY_COMPARE(holder()->selectedUsesIndex(), combo->count() - 1);
        QCOMPARE(holder()->fourPointOneRequestModel()->uses, QStringLiteral("CASH_FLOW"));
    }

    // Page 4.2's referrer field stands below the fold when the page opens; given the focus, as
    // the keyboard's "next" gives it, it comes whole into view above the keyboard.
    void aFieldBelowTheFoldComesIntoViewAboveTheKeyboard_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("keyboard");
        // Two rows per size: one without a keyboard and one with a keyboard 260 pixels high.
        for (const QSize& screen : LayoutCheck::phoneSizes()) {
            QTest::addRow("%s", qPrintable(sizeName(screen))) << screen << 0;
            QTest::addRow("%s, keyboard", qPrintable(sizeName(screen))) << screen << 260;
        }
    }

    void aFieldBelowTheFoldComesIntoViewAboveTheKeyboard() {
        QFETCH(QSize, screen);
        QFETCH(int, keyboard);
        QVERIFY(arriveAt(screen, QStringLiteral("text box")));
        QLineEdit* field = pointTwo()->referrerField()->field();
        QWidget* window = platform::AppHost::window();
        // At a height of 640 with the keyboard, the visible area ends at 640 - 260 = 380.
        const int visibleBottom = screen.height() - keyboard;
        const auto inWindow = [&] {
            // The field's rectangle in window coordinates, computed again on each call because the
            // page scrolls.
            return QRect(field->mapTo(window, QPoint(0, 0)), field->size());
        };
        // Precondition: the field starts at or below the visible bottom, so it really is below the
        // fold.
        QVERIFY(inWindow().bottom() >= visibleBottom);
        if (keyboard > 0) {
            // The keyboard covers the full width from the visible bottom down. Without a keyboard
            // no rectangle is set, and the screen bottom is the limit.
            platform::FieldIntoView::setKeyboardRectangle(
                QRectF(0, visibleBottom, screen.width(), keyboard));
        }

        // TabFocusReason gives the focus the way the keyboard's "next" would.
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // The whole field must lie between the window top and the visible bottom.
        QVERIFY2(inWindow().top() >= 0 && inWindow().bottom() < visibleBottom,
                 qPrintable(QStringLiteral("the field stands at %1..%2")
                                .arg(inWindow().top())
                                .arg(inWindow().bottom())));
        // The no-keyboard and keyboard rows save to separate files, for example
        // "touch_focused_referrer_360x640_keyboard.png".
        module_->saveScreenshot(QStringLiteral("touch_focused_referrer_%1%2.png")
                                    .arg(sizeName(screen), keyboard ? "_keyboard" : ""));
    }

private:
    // One data row per phone size, named by sizeName.
    void sizes() {
        QTest::addColumn<QSize>("screen");
        for (const QSize& screen : LayoutCheck::phoneSizes()) {
            QTest::newRow(qPrintable(sizeName(screen))) << screen;
        }
    }

    void controls() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("pageMoves");
        // Each control name is paired with whether a drag that starts on it should move the page.
        const QList<std::pair<const char*, bool>> controls{
            {"main button", true},
            {"choice", true},
            {"card choice", true},
            {"radio", true},
            {"result row", true},
            {"text box", true},
            {"drop-down", true},
            {"address box", true},
            {"list row", true},
            // The OTP page is shorter than both phones: there the drag moves nothing at all.
            {"OTP box", false}};
        // Every control is tried at every phone size, in rows named such as "radio 360x640".
        for (const QSize& screen : LayoutCheck::phoneSizes()) {
            for (const auto& [control, moves] : controls) {
                QTest::addRow("%s %s", control, qPrintable(sizeName(screen)))
                    << screen << QString::fromLatin1(control) << moves;
            }
        }
    }

    // Opens the page of the control at that screen size and hands the control back; acted_
    // then tells whether a tap on it did what it is for.
    QWidget* arriveAt(QSize screen, const QString& control) {
        // The window is resized first so that the page lays out at the row's screen size.
        QWidget* window = platform::AppHost::window();
        window->resize(screen);
        // An active window lets focus and key events reach the controls.
        QApplication::setActiveWindow(window);
        // The radio and the result row are on step two, the card choice and text box on 4.2, the
        // OTP box on the OTP page, and every other control on 4.1.
        if (control == "radio" || control == "result row") {
            return onStepTwo(control);
        }
        if (control == "card choice" || control == "text box") {
            return onPointTwo(control);
        }
        if (control == "OTP box") {
            return onOtp();
        }
        return onPointOne(control);
    }

    QWidget* onStepTwo(const QString& control) {
        // The customer is registered before step two is pushed.
        module_->registerCustomer();
        module_->navigator()->push(new EKycStepTwo(QString()));
        auto* page = qobject_cast<EKycStepTwo*>(module_->top());
        if (!settled(page)) {
            return nullptr;
        }
        page->tailField()->setFocus();
        // Typing "68" and pressing the main button starts the number search that fills the account
        // list.
        QTest::keyClicks(page->tailField(), QStringLiteral("68"));
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        const auto rows = [page] {
            return page->accountList()->findChildren<EKycAccountListButton*>();
        };
        // Waits for two result rows and gives back null on a timeout, which the tests' QVERIFY
        // then reports.
        if (!QTest::qWaitFor([&] { return rows().size() == 2; })) {
            return nullptr;
        }
        // The page is settled again, since the new rows change its layout.
        LayoutCheck::settle(page->window());
        if (control == "radio") {
            // A tap on the phone radio should switch the notifier to the phone-number type.
            acted_ = [this] {
                return module_->scope()->read<EKycStepTwoNotifier>()->specialNumberType() ==
                       EKycStepTwoNotifier::kPhoneNumberType;
            };
            return page->phoneRadio();
        }
        // A tap on the last result row should send exactly one select request.
        acted_ = [this] { return module_->service().requestsTo(kSelect).size() == 1; };
        return rows().last();
    }

    QWidget* onPointOne(const QString& control) {
        module_->navigator()->push(new EKycStepFourPointOne());
        auto* page = qobject_cast<EKycStepFourPointOne*>(module_->top());
        // permanent() finds 4.1 in the navigator's pages; waiting until it is non-null makes sure
        // the permanent address control exists.
        if (!settled(page) || !QTest::qWaitFor([this] { return permanent() != nullptr; })) {
            return nullptr;
        }
        LayoutCheck::settle(page->window());
        if (control == "main button") {
            // The continue button acts by pushing 4.2.
            acted_ = [this] { return module_->stack().last() == "EKycStepFourPointTwo"; };
            return page->continueButton();
        }
        if (control == "choice") {
            // optionIndex finds the "Nữ" option among the gender buttons; a tap should select it.
            const int woman = step_four::optionIndex(page->genderButtons(), "Nữ");
            acted_ = [page, woman] { return page->genderButtons()->selectedIndex() == woman; };
            return page->genderButtons()->button(woman);
        }
        if (control == "drop-down") {
            QComboBox* combo = page->usesDropDown()->comboBox();
            // For the drop-down, acting means that its menu is shown.
            acted_ = [combo] { return combo->view()->isVisible(); };
            return combo;
        }
        // The address box and the list row both start from the permanent address's province box.
        EKycChooseBox* province = permanent()->provinceBox();
        if (control == "address box") {
            // A tap on the box should push the searchable list on top.
            acted_ = [this] { return module_->top()->objectName() == "EKycSearchableList"; };
            return province;
        }
        return openPicker(province);
    }

    // The picker of the province box, opened by a tap; its list's rows are the control.
    QWidget* openPicker(EKycChooseBox* province) {
        // The box is dragged into view so that the tap lands on it.
        if (!TouchInput::dragIntoView(province)) {
            return nullptr;
        }
        TouchInput::tap(province);
        auto* picker = qobject_cast<EKycSearchableList*>(module_->top());
        // The picker is read again on every poll, because its push may land after the tap.
        if (!QTest::qWaitFor([&] {
                picker = qobject_cast<EKycSearchableList*>(module_->top());
                return picker != nullptr && picker->isVisible();
            })) {
            return nullptr;
        }
        LayoutCheck::settle(picker->window());
        QListWidget* list = picker->list();
        // Picking a row pops the picker, leaving 4.1 on top.
        acted_ = [this] { return module_->top()->objectName() == "EKycStepFourPointOne"; };
        // Taps go to the viewport, so that is the control; tests reach the QListWidget through
        // parentWidget.
        return list->viewport();
    }

    QWidget* onPointTwo(const QString& control) {
        module_->navigator()->push(new EKycStepFourPointTwo());
        auto* page = pointTwo();
        // 4.2 is settled only after its base URL has loaded.
        if (!settled(page) || !QTest::qWaitFor([page] { return page->isBaseUrlLoaded(); })) {
            return nullptr;
        }
        // What lands after the record (the referrer, the catalogues) moves the page's rows.
        module_->waitForAnswers();
        LayoutCheck::settle(page->window());
        if (control == "text box") {
            QLineEdit* field = page->userNameField()->field();
            // The text box acts by taking the focus.
            acted_ = [field] { return field->hasFocus(); };
            return field;
        }
        EKycCheckedButtons* question = page->cardQuestion();
        const int no = step_four::optionIndex(question, "Không");
        // A tap on "Không" should select that option of the card question.
        acted_ = [question, no] { return question->selectedIndex() == no; };
        return question->button(no);
    }

    QWidget* onOtp() {
        module_->registerCustomer();
        module_->navigator()->push(
            new EKycOtp(QStringLiteral("OTP_STEP_ONE"), QStringLiteral("LEAD-01")));
        auto* page = qobject_cast<EKycOtp*>(module_->top());
        // The first box must hold the focus before the control is handed back, so that focus on
        // the third box can only come from the tap.
        if (!settled(page) ||
            !QTest::qWaitFor([page] { return page->boxes()->box(0)->hasFocus(); })) {
            return nullptr;
        }
        QWidget* third = page->boxes()->box(2);
        // A tap on the third box should move the focus there.
        acted_ = [third] { return third->hasFocus(); };
        return third;
    }

    bool settled(QWidget* page) {
        // Gives false when there is no page or when it does not become visible in time.
        if (page == nullptr || !QTest::qWaitFor([page] { return page->isVisible(); })) {
            return false;
        }
        LayoutCheck::settle(page->window());
        return true;
    }

    // Flicks the list up a half view at a time until the row at index stands whole in it.
    static bool flickUntilShown(QAbstractItemView* view, const QModelIndex& index) {
        // At most 20 flicks, each dragging up by half the viewport height; a 300-pixel viewport
        // moves 150 pixels per flick. The result is whether the row is shown after the last flick.
        for (int flick = 0; flick < 20; ++flick) {
            if (view->viewport()->rect().contains(view->visualRect(index))) {
                return true;
            }
            TouchInput::drag(view->viewport(), QPoint(0, -view->viewport()->height() / 2));
        }
        return view->viewport()->rect().contains(view->visualRect(index));
    }

    EKycStepFourNotifier* holder() const { return module_->scope()->read<EKycStepFourNotifier>(); }

    // Searches the whole stack rather than the top, because a picker can cover 4.1. Returns null
    // when 4.1 is not on the stack.
    EKycChooseAddress* permanent() const {
        for (platform::Page* page : module_->navigator()->pages()) {
            if (auto* pointOne = qobject_cast<EKycStepFourPointOne*>(page)) {
                return qobject_cast<EKycChooseAddress*>(pointOne->permanentAddress());
            }
        }
        return nullptr;
    }

    // Null when the top page is not 4.2.
    EKycStepFourPointTwo* pointTwo() const {
        return qobject_cast<EKycStepFourPointTwo*>(module_->top());
    }

    std::unique_ptr<ModuleHarness> module_;
    // Set by arriveAt for the control it returns, and read only by the tap test.
    std::function<bool()> acted_;
};

QTEST_MAIN(TouchControlsTest)
#include "touch_controls_test.moc"
