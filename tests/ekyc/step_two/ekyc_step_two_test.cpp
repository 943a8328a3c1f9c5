/*
 * Drives the second eKYC step page against a scripted onboarding service through a ModuleHarness.
 * The harness gives access to the navigator stack, the scope holding the step notifiers, the
 * toasts shown and the requests received. Each test scripts answers for the search, select and
 * unselect paths, pushes an EKycStepTwo page, acts on it with mouse and key events, and then
 * checks the widgets, the EKycStepTwoNotifier, the request bodies and the page stack. init builds
 * a fresh harness before every test and cleanup drops it, so no notifier state carries over. Many
 * checks use QTRY_ macros because the page draws the notifier's changes on a later turn of the
 * event loop.
 */
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_radio.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action.h"
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action_no_bg.h"
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_buttons.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/log_capture.h"
#include "support/module_harness.h"
#include "support/service_paths.h"
#include "support/widget_input.h"

using namespace ekyc;
using namespace service_paths;
using json = nlohmann::json;

namespace {

// Generic error text expected in the toasts that follow an answer with a 5xx status.
const QString kGeneric = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");
// Step one's phone number, set in init. The phone field shows it, and keeping the phone number
// sends it as the account number.
const QString kPhone = QStringLiteral("0912345678");

// The special-number answers all come with this code and path.
QByteArray answer(const QString& status, const json& data = json(),
                  const QString& message = QStringLiteral("ok")) {
    // data defaults to a null json, which the FAIL answers use, and message defaults to ok.
    return envelope(status, data, "LEAD-00", {.message = message, .path = "/special-account"});
}

// One found number. The online fee is the charged fee shown in the fee labels, and the offline fee
// is the list price shown struck out in the feeOrigional labels. For example, item 686 with 0 and
// 50000 shows the free label and 50 000 VND.
json item(const char* account, const char* online, const char* offline) {
    return json{{"account", account},   {"onlineFeeAmount", online}, {"offlineFeeAmount", offline},
                {"feeCurrency", "VND"}, {"vatAmount", 0.0},          {"vipCode", "V"}};
}

// Numbers of lengths 3, 7 and 12 only; vip5 is null.
QByteArray threeLengths() {
    // vip3 holds a 3-digit and a 4-digit number, which the page puts under one button for 3 to 4
    // digits. That list is the one shown first after a search. Four numbers come back in all, and
    // the notifier keeps them in this order.
    return answer(
        "SUCCESS",
        json{{"vip3", json::array({item("686", "0", "50000"), item("6868", "1500000", "2200000")})},
             {"vip5", nullptr},
             {"vip7", json::array({item("1234567", "77000000", "110000000")})},
             {"vip12", json::array({item("282828282828", "0", "0")})}});
}

QByteArray success() {
    return answer("SUCCESS");
}

// Keeps the order in which the labels were given, so comparisons follow findChildren order.
QStringList texts(const QList<QLabel*>& labels) {
    QStringList shown;
    for (const QLabel* label : labels) {
        shown << label->text();
    }
    return shown;
}

}  // namespace

class EKycStepTwoTest : public QObject {
    Q_OBJECT

private slots:
    // Set before any page is pushed, since the page shows it in its phone field and sends it when
    // the phone number is kept.
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        module_->scope()->read<EKycStepOneNotifier>()->setPhoneNumber(kPhone);
    }

    void cleanup() { module_.reset(); }

    void searchListsTheNumbersOfTheChosenLength() {
        module_->service().script(kSearch, 200, threeLengths());
        open("");
        typeEnding("686");
        press();

        // A 3-digit ending falls in the first range, so the request carries range 3-6. The ending
        // radio is chosen, so isPhone is false.
        QTRY_COMPARE(buttonTitles(), (QStringList{"TK 3 - 4 ký tự", "TK 7 ký tự", "TK 12 ký tự"}));
        QCOMPARE(module_->service().requestsTo(kSearch).first().body,
                 QByteArray("{\"range\":\"3-6\",\"suffix\":\"686\",\"isPhone\":false}"));
        // filledButtons lists only buttons of the filled class, so a single title means only the
        // first length is chosen after a search.
        QCOMPARE(filledButtons(), QStringList{"TK 3 - 4 ký tự"});
        QTRY_COMPARE(shown("accountNumber"), (QStringList{"686", "6868"}));
        QCOMPARE(shown("fee"), (QStringList{"Miễn phí", "1 500 000 VND"}));
        QCOMPARE(shown("feeOrigional"), (QStringList{"50 000 VND", "2 200 000 VND"}));
        // findChild returns one feeOrigional label, and the list price must be struck out.
        QVERIFY(page()->accountList()->findChild<QLabel*>("feeOrigional")->font().strikeOut());
        // The notifier holds every found number across all lengths, each with its digit count,
        // while the table shows only the chosen length.
        const auto rows = holder()->accountList();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[2].accountNumber, QStringLiteral("1234567"));
        QCOMPARE(rows[2].accountLength, 7);
        QCOMPARE(rows[3].accountLength, 12);
        // The page brings what was found up from below the fold.
        QScrollArea* scroll = page()->scrollArea();
        QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
        // Both the length buttons and the table must lie wholly inside the viewport. The class
        // name in the message tells which one failed.
        for (QWidget* found : {static_cast<QWidget*>(page()->selectButtons()),
                               static_cast<QWidget*>(page()->accountList())}) {
            const QRect shown(found->mapTo(scroll->viewport(), QPoint(0, 0)), found->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), found->metaObject()->className());
        }
        snapshot("ekyc_step_two_results.png");

        // Choosing another length refills the table with that length's numbers and sets the
        // notifier's current length to 12.
        clickSelectButton("TK 12 ký tự");
        QTRY_COMPARE(filledButtons(), QStringList{"TK 12 ký tự"});
        QTRY_COMPARE(shown("accountNumber"), QStringList{"282828282828"});
        // A list price of "0" is still money; only the charged fee reads free.
        QCOMPARE(shown("fee"), QStringList{"Miễn phí"});
        QCOMPARE(shown("feeOrigional"), QStringList{"0 VND"});
        QCOMPARE(holder()->getCurrentSelectedAccountLength(), 12);
    }

    void aSearchThatFindsNothingShowsNoTable() {
        module_->service().script(kSearch, 200, threeLengths());
        open("");
        typeEnding("686");
        press();
        QTRY_COMPARE(buttonTitles().size(), 3);
        clickSelectButton("TK 7 ký tự");
        QTRY_COMPARE(holder()->selectedEKycStepTwoSelectButtonIndex(), 1);

        // A SUCCESS answer whose data is an empty object means nothing was found. The table, its
        // labels and the length buttons go, while the chosen button index stays 1 and the current
        // length reads 0.
        module_->service().script(kSearch, 200, answer("SUCCESS", json::object()));
        press();
        // Waiting for the second request first makes the isLoading check below concern the new
        // search and not the end of the first.
        QTRY_COMPARE(module_->service().requestsTo(kSearch).size(), 2);
        QTRY_VERIFY(!holder()->isLoading());
        QTRY_VERIFY(page()->accountList()->isHidden());
        QVERIFY(page()->accountList()->findChildren<QLabel*>().isEmpty());
        QCOMPARE(buttonTitles(), QStringList());
        QCOMPARE(holder()->selectedEKycStepTwoSelectButtonIndex(), 1);
        QCOMPARE(holder()->getCurrentSelectedAccountLength(), 0);
    }

    // The service's refusal of a search leaves the table empty under its toast; a search that got
    // no answer the module could read leaves the numbers found before to choose from.
    void aRefusedSearchEmptiesTheTableALostOneKeepsIt_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QString>("toast");
        // FAIL comes with status 200 and the service's message, which shows as a red toast. A 500
        // status shows the dark generic toast, and a service that cannot be reached shows a red
        // toast of its own. Only FAIL empties the table.
        QTest::newRow("FAIL") << "FAIL" << true << "red: Không tìm thấy";
        QTest::newRow("no connection")
            << "no connection" << false << "red: Có lỗi xảy ra, vui lòng thử lại sau";
        QTest::newRow("HTTP error") << "HTTP error" << false << "dark: " + kGeneric;
    }

    void aRefusedSearchEmptiesTheTableALostOneKeepsIt() {
        QFETCH(QString, failure);
        QFETCH(bool, emptied);
        QFETCH(QString, toast);
        module_->service().script(kSearch, 200, threeLengths());
        open("");
        typeEnding("686");
        press();
        QTRY_COMPARE(shown("accountNumber"), (QStringList{"686", "6868"}));
        QTRY_VERIFY(!holder()->isLoading());

        // A second service that is stopped and then made the base URL gives a search that reaches
        // nothing. For the other two rows it stays unused.
        FakeOnboardingService gone;
        if (failure == "FAIL") {
            module_->service().script(kSearch, 200,
                                      answer("FAIL", json(), QStringLiteral("Không tìm thấy")));
        } else if (failure == "HTTP error") {
            module_->service().script(kSearch, 500, answer("FAIL"));
        } else {
            gone.stop();
            EKycConfig::setBaseUrl(gone.baseUrl());
        }
        press();
        QTRY_VERIFY(module_->toastTexts().contains(toast));
        QTRY_VERIFY(!holder()->isLoading());
        // emptied is true only for FAIL, so the holder's list empties only when the service itself
        // refused.
        QCOMPARE(holder()->accountList().isEmpty(), emptied);
        // The page draws the holder's change on its next turn.
        QTRY_COMPARE(buttonTitles().isEmpty(), emptied);
        QTRY_COMPARE(page()->accountList()->isHidden(), emptied);
        QTRY_COMPARE(shown("accountNumber").isEmpty(), emptied);
        // No failure moves the customer off step two.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
    }

    void manyLengthsKeepTheirButtonsWholeInARowThatScrollsSideways() {
        json data;
        // Builds vip3 through vip12: ten lists of one number each, made of that many sixes, so ten
        // length buttons appear.
        for (int length = 3; length <= 12; ++length) {
            const std::string number(length, '6');
            data["vip" + std::to_string(length)] = json::array({item(number.c_str(), "0", "0")});
        }
        module_->service().script(kSearch, 200, answer("SUCCESS", data));
        open("");
        typeEnding("666");
        press();
        QTRY_COMPARE(buttonTitles().size(), 10);
        // Scrolls the page so that the button row is in the picture, with a vertical margin of
        // 300.
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(page()->selectButtons(), 0, 300);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_two_ten_lengths.png"));

        const auto buttons = page()->selectButtons()->findChildren<QAbstractButton*>();
        for (const QAbstractButton* button : buttons) {
            // Each button keeps its size hint, so no title is squeezed to fit the row.
            QCOMPARE(button->size(), button->sizeHint());
        }
        auto* row = page()->selectButtons()->findChild<QScrollArea*>();
        // The row's content is wider than its viewport, so the row has to scroll.
        QVERIFY(row->widget()->width() > row->viewport()->width());
        // A phone's row: no desktop bar under the buttons.
        QVERIFY(!row->horizontalScrollBar()->isVisible());
        // The viewport is exactly one button tall, so there is no room for a bar under the
        // buttons.
        QCOMPARE(row->viewport()->height(), buttons.first()->height());
        // Bringing the last button into view moves the hidden scroll bar, which shows that the row
        // scrolls sideways.
        row->ensureWidgetVisible(buttons.last());
        QVERIFY(row->horizontalScrollBar()->value() > 0);
    }

    void onlyASingleNumberGetsRoundedBottomCorners_data() {
        QTest::addColumn<int>("found");
        QTest::newRow("one number") << 1;
        QTest::newRow("two numbers") << 2;
    }

    void onlyASingleNumberGetsRoundedBottomCorners() {
        QFETCH(int, found);
        json numbers = json::array();
        for (int i = 0; i < found; ++i) {
            numbers.push_back(item(i == 0 ? "68686" : "86868", "0", "50000"));
        }
        // Both numbers have five digits, so they share one length and both show in the table.
        module_->service().script(kSearch, 200, answer("SUCCESS", json{{"vip5", numbers}}));
        open("");
        typeEnding("686");
        press();
        QTRY_COMPARE(rowButtons().size(), found);
        // The short wait lets the rows finish their layout before they are grabbed as images.
        QTest::qWait(50);

        for (QWidget* row : page()->accountList()->findChildren<QWidget*>("accountRow")) {
            const QImage picture = row->grab().toImage();
            // Just inside a corner: white when it is square, the background when rounded.
            const bool roundedBottom = picture.pixel(2, picture.height() - 3) != 0xFFFFFFFFu;
            QCOMPARE(roundedBottom, found == 1);
            // The top corners meet the header square in every case.
            QCOMPARE(picture.pixel(2, 2), 0xFFFFFFFFu);
        }
    }

    // The typed ending's length picks range index 0 to 3, sent as 3-6, 7-9, 10-12 and 13-15. An
    // ending shorter than 3 still gets range 0. The field keeps at most 15 digits, so a 16th typed
    // digit is dropped.
    void theEndingChoosesItsLengthRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sent");
        QTest::newRow("too short") << "12"
                                   << "12" << 0 << "3 đến 6 số"
                                   << "3-6";
        QTest::newRow("six") << "686868"
                             << "686868" << 0 << "3 đến 6 số"
                             << "3-6";
        QTest::newRow("seven") << "6868686"
                               << "6868686" << 1 << "7 đến 9 số"
                               << "7-9";
        QTest::newRow("nine") << "123456789"
                              << "123456789" << 1 << "7 đến 9 số"
                              << "7-9";
        QTest::newRow("ten") << "1234567890"
                             << "1234567890" << 2 << "10 đến 12 số"
                             << "10-12";
        QTest::newRow("thirteen") << "1234567890123"
                                  << "1234567890123" << 3 << "13 đến 15 số"
                                  << "13-15";
        QTest::newRow("sixteen stops at fifteen") << "1234567890123456"
                                                  << "123456789012345" << 3 << "13 đến 15 số"
                                                  << "13-15";
    }

    void theEndingChoosesItsLengthRange() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, range);
        QFETCH(QString, title);
        QFETCH(QString, sent);
        module_->service().script(kSearch, 200, threeLengths());
        open("");
        typeEnding(typed);
        // After typing, the field, the notifier's tailNumber and its range type must all agree.
        QCOMPARE(page()->tailField()->text(), kept);
        QCOMPARE(holder()->tailNumber(), kept);
        QCOMPARE(holder()->selectedTailNumberType(), range);
        QTRY_COMPARE(page()->rangeDropDown()->shownTitle(), title);
        press();
        QTRY_COMPARE(module_->service().requestsTo(kSearch).size(), 1);
        // The body is parsed rather than compared whole, so only range and suffix are checked.
        const json request =
            json::parse(module_->service().requestsTo(kSearch).first().body.toStdString());
        QCOMPARE(QString::fromStdString(request.at("range").get<std::string>()), sent);
        QCOMPARE(QString::fromStdString(request.at("suffix").get<std::string>()), kept);
    }

    void theDropDownOverridesTheRange() {
        module_->service().script(kSearch, 200, threeLengths());
        open("");
        typeEnding("686868");
        // Picks indexes 1 to 3 in turn on a 6-digit ending whose own range is 0. Each pick sets
        // both the notifier and the combo box, and the last pick, 13-15, is what the search sends.
        for (int range = 1; range <= 3; ++range) {
            pickFromMenu(page()->rangeDropDown(), range);
            QTRY_COMPARE(holder()->selectedTailNumberType(), range);
            QTRY_COMPARE(page()->rangeDropDown()->comboBox()->currentIndex(), range);
        }
        QTRY_COMPARE(page()->rangeDropDown()->shownTitle(), QStringLiteral("13 đến 15 số"));
        press();
        QTRY_COMPARE(module_->service().requestsTo(kSearch).size(), 1);
        QVERIFY(
            module_->service().requestsTo(kSearch).first().body.contains("\"range\":\"13-15\""));
    }

    void goingIntoTheEndingFieldChoosesAnEnding() {
        open("");
        // The page opens with the phone radio chosen, the range chooser hidden and a phone field
        // that cannot be edited.
        QVERIFY(page()->phoneRadio()->isSelected());
        QVERIFY(page()->rangeChooser()->isHidden());
        QCOMPARE(page()->mainButton()->text(), QStringLiteral("Tiếp tục"));
        QCOMPARE(page()->phoneField()->text(), kPhone);
        QVERIFY(!page()->phoneField()->isEnabled());

        // Clicking the ending field chooses the ending radio, shows the range chooser and changes
        // the main button's title. Clicking the phone radio reverses all three.
        QTest::mouseClick(page()->tailField(), Qt::LeftButton);
        QTRY_VERIFY(page()->tailRadio()->isSelected());
        QVERIFY(!page()->phoneRadio()->isSelected());
        QVERIFY(!page()->rangeChooser()->isHidden());
        QCOMPARE(page()->mainButton()->text(), QStringLiteral("Tìm kiếm"));

        QTest::mouseClick(page()->phoneRadio(), Qt::LeftButton);
        QTRY_VERIFY(page()->phoneRadio()->isSelected());
        QTRY_VERIFY(page()->rangeChooser()->isHidden());
        QCOMPARE(page()->mainButton()->text(), QStringLiteral("Tiếp tục"));
        snapshot("ekyc_step_two.png");
    }

    void keepingThePhoneNumberEmptiesTheResultsAndMovesOn() {
        module_->service().script(kSearch, 200, threeLengths());
        module_->service().script(kSelect, 200, success());
        open("");
        typeEnding("686");
        press();
        QTRY_COMPARE(buttonTitles().size(), 3);

        // After a search, choosing the phone radio and pressing sends the phone number to the
        // select path and opens step three. It makes no second search and leaves no found numbers
        // or length buttons in the notifier.
        QTest::mouseClick(page()->phoneRadio(), Qt::LeftButton);
        QTRY_COMPARE(page()->mainButton()->text(), QStringLiteral("Tiếp tục"));
        press();
        QTRY_COMPARE(module_->stack(),
                     (QStringList{"EKycStepOne", "EKycStepTwo", "EKycStepThree"}));
        QCOMPARE(module_->service().requestsTo(kSelect).first().body,
                 QByteArray("{\"accountNumber\":\"0912345678\"}"));
        QCOMPARE(module_->service().requestsTo(kSearch).size(), 1);
        QVERIFY(holder()->accountList().isEmpty());
        QVERIFY(holder()->selectButtons().isEmpty());
        QTRY_VERIFY(!holder()->isLoading());
    }

    void aChoiceOpensThePageOfTheResumeStep_data() {
        QTest::addColumn<QString>("lastStep");
        QTest::addColumn<QString>("next");
        // The lastStep given to the page decides where a decline leads. Empty, 2, 2-9 and 3-0 to
        // 3-2 lead to step three. 1 and 1-2 lead to a new step two, 3-3 leads to 4.1, and 4-1 and
        // 4-2 lead to 4.2. Any other value opens no page and shows one red toast.
        QTest::newRow("from step one") << ""
                                       << "EKycStepThree";
        QTest::newRow("1") << "1"
                           << "EKycStepTwo";
        QTest::newRow("1-2") << "1-2"
                             << "EKycStepTwo";
        QTest::newRow("2") << "2"
                           << "EKycStepThree";
        QTest::newRow("2-9") << "2-9"
                             << "EKycStepThree";
        QTest::newRow("3-0") << "3-0"
                             << "EKycStepThree";
        QTest::newRow("3-1") << "3-1"
                             << "EKycStepThree";
        QTest::newRow("3-2") << "3-2"
                             << "EKycStepThree";
        QTest::newRow("3-3") << "3-3"
                             << "EKycStepFourPointOne";
        QTest::newRow("4-1") << "4-1"
                             << "EKycStepFourPointTwo";
        QTest::newRow("4-2") << "4-2"
                             << "EKycStepFourPointTwo";
        QTest::newRow("3-4 opens nothing") << "3-4"
                                           << "";
        QTest::newRow("4-3 opens nothing") << "4-3"
                                           << "";
        QTest::newRow("3 opens nothing") << "3"
                                         << "";
        QTest::newRow("5 opens nothing") << "5-0"
                                         << "";
        QTest::newRow("SPECIAL opens nothing") << "SPECIAL"
                                               << "";
    }

    void aChoiceOpensThePageOfTheResumeStep() {
        QFETCH(QString, lastStep);
        QFETCH(QString, next);
        module_->service().script(kUnselect, 200, success());
        open(lastStep);
        QCOMPARE(holder()->lastStep(), lastStep);
        // The decline button runs the unselect call, and the page pushed after it depends on
        // lastStep.
        QTest::mouseClick(page()->declineButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->service().requestsTo(kUnselect).size(), 1);
        QTRY_VERIFY(!holder()->isLoadingUnselectedAccount());

        QStringList expected{"EKycStepOne", "EKycStepTwo"};
        if (!next.isEmpty()) {
            expected << next;
        }
        QTRY_COMPARE(module_->stack(), expected);
        // A step it does not know leaves the customer on step two, told so.
        QCOMPARE(module_->toastTexts().count("red: Có lỗi xảy ra, vui lòng thử lại sau"),
                 next.isEmpty() ? 1 : 0);
        // Only when a new step two was pushed above the first: that page was built with an empty
        // lastStep, and the notifier's lastStep is cleared too.
        if (auto* again = qobject_cast<EKycStepTwo*>(module_->top());
            again && again != module_->navigator()->pages()[1]) {
            QCOMPARE(again->lastStep(), QString());
            QTRY_COMPARE(holder()->lastStep(), QString());
        }
    }

    void aStepTwoOpenedAgainShowsWhatTheLastVisitLeft() {
        module_->service().script(kSearch, 200, threeLengths());
        module_->service().script(kUnselect, 200, success());
        // With lastStep 1, a decline pushes another step two. It finds the notifier still holding
        // the search, so the ending, the ending radio, the chosen length and its numbers reappear.
        open("1");
        typeEnding("686");
        press();
        QTRY_COMPARE(buttonTitles().size(), 3);
        clickSelectButton("TK 7 ký tự");
        QTRY_COMPARE(filledButtons(), QStringList{"TK 7 ký tự"});

        QTest::mouseClick(page()->declineButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo", "EKycStepTwo"}));
        QTRY_COMPARE(shown("accountNumber"), QStringList{"1234567"});
        QCOMPARE(page()->tailField()->text(), QStringLiteral("686"));
        QVERIFY(page()->tailRadio()->isSelected());
        QCOMPARE(filledButtons(), QStringList{"TK 7 ký tự"});
    }

    void selectingANumberHoldsEveryRowUntilItIsDone() {
        module_->service().script(kSearch, 200, threeLengths());
        // Long enough that the second press, after the picture, still finds the first running.
        module_->service().script(kSelect, 200, success(), 3000);
        open("3-3");
        typeEnding("686");
        press();
        QTRY_COMPARE(rowButtons().size(), 2);

        // Clicking the second row sets selectingAccountNumber. While the selection runs, every row
        // button is disabled and only the clicked one shows busy.
        QTest::mouseClick(rowButtons()[1], Qt::LeftButton);
        QTRY_COMPARE(holder()->selectingAccountNumber(), QStringLiteral("6868"));
        QTRY_VERIFY(!rowButtons()[0]->isEnabled());
        QVERIFY(!rowButtons()[1]->isEnabled());
        QVERIFY(rowButtons()[1]->isBusy());
        QVERIFY(!rowButtons()[0]->isBusy());
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(page()->accountList());
        snapshot("ekyc_step_two_selecting.png");
        // This click on a disabled row must send nothing, so only one select request, for 6868, is
        // made.
        QTest::mouseClick(rowButtons()[0], Qt::LeftButton);

        // With lastStep 3-3, a successful selection leads to step 4.1. The 15 s timeout covers the
        // scripted 3 s delay.
        QTRY_COMPARE_WITH_TIMEOUT(
            module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo", "EKycStepFourPointOne"}),
            15000);
        const auto selections = module_->service().requestsTo(kSelect);
        QCOMPARE(selections.size(), 1);
        QCOMPARE(selections.first().body, QByteArray("{\"accountNumber\":\"6868\"}"));
        QCOMPARE(holder()->selectingAccountNumber(), QString());
    }

    void theDeclineShowsASpinnerWhileItRuns() {
        module_->service().script(kUnselect, 200, success(), 400);
        open("4-2");
        // While the 400 ms unselect runs, the spinner takes the decline button's place. The
        // unselect request has an empty body.
        QVERIFY(page()->declineSpinner()->isHidden());
        QTest::mouseClick(page()->declineButton(), Qt::LeftButton);
        QTRY_VERIFY(!page()->declineSpinner()->isHidden());
        QVERIFY(!page()->declineButton()->isVisibleTo(page()));
        QTRY_COMPARE(module_->stack(),
                     (QStringList{"EKycStepOne", "EKycStepTwo", "EKycStepFourPointTwo"}));
        QVERIFY(module_->service().requestsTo(kUnselect).first().body.isEmpty());
        // page(1) is the step two left under step 4.2, and its spinner must be hidden again once
        // the decline ends.
        QTRY_VERIFY(page(1)->declineSpinner()->isHidden());
    }

    // One operation at a time: each of them can end by pushing the next page.
    void aSecondStartWhileOneRunsIsIgnored_data() {
        // search presses the main button on an ending, phone presses it with the phone radio still
        // chosen, row clicks the first row button, and decline clicks the decline button.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("search twice") << "search"
                                      << "search";
        QTest::newRow("phone number twice") << "phone"
                                            << "phone";
        QTest::newRow("decline twice") << "decline"
                                       << "decline";
        QTest::newRow("another row while a row is selected") << "row"
                                                             << "row";
        QTest::newRow("decline while a row is selected") << "row"
                                                         << "decline";
        QTest::newRow("row while declining") << "decline"
                                             << "row";
        QTest::newRow("search while a row is selected") << "row"
                                                        << "search";
        QTest::newRow("decline while searching") << "search"
                                                 << "decline";
        QTest::newRow("search while declining") << "decline"
                                                << "search";
        QTest::newRow("decline while the phone number is selected") << "phone"
                                                                    << "decline";
        QTest::newRow("phone number while declining") << "decline"
                                                      << "phone";
    }

    void aSecondStartWhileOneRunsIsIgnored() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        module_->service().script(kSearch, 200, threeLengths());
        open("3-3");
        const QStringList both{first, second};
        // Rows that use phone leave the ending untouched, so the phone radio stays chosen and the
        // main button selects the phone number.
        if (!both.contains("phone")) {
            typeEnding("686");
        }
        // A row operation needs rows, so a search without delay runs first.
        if (both.contains("row")) {
            press();
            QTRY_COMPARE(rowButtons().size(), 2);
        }
        // From here every answer waits 400 ms, so the second start comes while the first is still
        // running. clearRequests drops the setup search from the record.
        module_->service().script(kSearch, 200, threeLengths(), 400);
        module_->service().script(kSelect, 200, success(), 400);
        module_->service().script(kUnselect, 200, success(), 400);
        module_->service().clearRequests();

        start(first);
        QTRY_COMPARE(module_->service().requestsTo(targetOf(first)).size(), 1);
        start(second);
        // Waits until no operation is running, then a little longer, so that a late second request
        // would still be recorded.
        QTRY_VERIFY(!holder()->isLoading() && !holder()->isLoadingUnselectedAccount() &&
                    holder()->selectingAccountNumber().isEmpty());
        QTest::qWait(100);

        QStringList called;
        // Only the three operation paths count, and any other request is ignored.
        for (const auto& request : module_->service().requests()) {
            if (QStringList{kSearch, kSelect, kUnselect}.contains(request.target)) {
                called << request.target;
            }
        }
        QCOMPARE(called, QStringList{targetOf(first)});
        const QStringList stepTwo{"EKycStepOne", "EKycStepTwo"};
        // A search stays on step two, while a select or unselect with lastStep 3-3 ends on step
        // 4.1.
        QCOMPARE(module_->stack(),
                 first == "search" ? stepTwo : stepTwo + QStringList{"EKycStepFourPointOne"});
    }

    void failuresLeaveThePageUsable_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("toasts");
        const QStringList refused{"red: Số đã có người chọn"};
        // A FAIL answer with status 200 shows its message in a red toast. A 5xx status shows the
        // generic text twice, red first and then dark.
        const QStringList broken{"red: " + kGeneric, "dark: " + kGeneric};
        QTest::newRow("search refused") << "search" << kSearch << 200 << refused;
        QTest::newRow("search broken") << "search" << kSearch << 500 << broken;
        QTest::newRow("phone refused") << "phone" << kSelect << 200 << refused;
        QTest::newRow("phone broken") << "phone" << kSelect << 503 << broken;
        QTest::newRow("row refused") << "row" << kSelect << 200 << refused;
        QTest::newRow("row broken") << "row" << kSelect << 500 << broken;
        QTest::newRow("decline refused") << "decline" << kUnselect << 200 << refused;
        QTest::newRow("decline broken") << "decline" << kUnselect << 500 << broken;
    }

    void failuresLeaveThePageUsable() {
        QFETCH(QString, operation);
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QStringList, toasts);
        // Empty lastStep. The phone and decline operations need no ending, so phone presses the
        // main button with the phone radio still chosen.
        open("");
        if (operation == "row") {
            module_->service().script(kSearch, 200, threeLengths());
            typeEnding("686");
            press();
            QTRY_COMPARE(rowButtons().size(), 2);
        } else if (operation == "search") {
            typeEnding("686");
        }
        // Scripted after the setup search, so only the operation's own path fails.
        module_->service().script(target, status,
                                  answer("FAIL", json(), QStringLiteral("Số đã có người chọn")));
        module_->service().clearRequests();
        // Counting the toasts first lets the check below look only at those the failure added.
        const int toastsBefore = module_->toastTexts().size();

        if (operation == "row") {
            QTest::mouseClick(rowButtons()[0], Qt::LeftButton);
        } else if (operation == "decline") {
            QTest::mouseClick(page()->declineButton(), Qt::LeftButton);
        } else {
            press();
        }
        QTRY_COMPARE(module_->service().requestsTo(target).size(), 1);
        QTRY_COMPARE(module_->toastTexts().mid(toastsBefore), toasts);
        // After any failure nothing is left running, no page is pushed, and the main button, the
        // spinner and every row button are back at rest.
        QTRY_VERIFY(!holder()->isLoading());
        QVERIFY(!holder()->isLoadingUnselectedAccount());
        QCOMPARE(holder()->selectingAccountNumber(), QString());
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
        QTRY_VERIFY(!page()->mainButton()->isLoading());
        QTRY_VERIFY(page()->declineSpinner()->isHidden());
        for (auto* button : rowButtons()) {
            QVERIFY(button->isEnabled());
            QVERIFY(!button->isBusy());
        }
    }

    void lengthButtonsLogTheirModelsWhenTheyAppear() {
        module_->service().script(kSearch, 200, threeLengths());
        open("");
        typeEnding("686");
        press();
        QTRY_COMPARE(buttonTitles().size(), 3);

        // Capture starts after the first search, so the lines come from the page opened again,
        // which logs a model for each of the three length buttons. The value is the digit count.
        LogCapture log;
        open("");
        const QStringList lines = log.lines();
        QVERIFY(lines.contains("id: 0"));
        QVERIFY(lines.contains("name: TK 3 - 4 ký tự"));
        QVERIFY(lines.contains("value: 3"));
        QVERIFY(lines.contains("id: 2"));
        QVERIFY(lines.contains("name: TK 12 ký tự"));
        QVERIFY(lines.contains("value: 12"));
    }

private:
    // Lets pending layouts settle so the picture shows what the customer would see.
    void snapshot(const QString& name) {
        QTest::qWait(50);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave(name));
    }

    // The notifier lives in the harness scope and not in one page, which is why a step two opened
    // again can show earlier results.
    EKycStepTwoNotifier* holder() const { return module_->scope()->read<EKycStepTwoNotifier>(); }

    // The step-two page at a place of the stack (the top one by default).
    EKycStepTwo* page(int at = -1) const {
        const auto pages = module_->navigator()->pages();
        // A negative index searches from the top down, skipping pages pushed above step two, and
        // gives null if there is no step two.
        if (at < 0) {
            for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
                if (auto* found = qobject_cast<EKycStepTwo*>(*it)) {
                    return found;
                }
            }
            return nullptr;
        }
        // The cast gives null if the page at that index is not a step two.
        return qobject_cast<EKycStepTwo*>(pages.at(at));
    }

    void open(const QString& lastStep) {
        module_->navigator()->push(new EKycStepTwo(lastStep));
        // processEvents lets the pushed page build and show before the test acts on it.
        QCoreApplication::processEvents();
    }

    void typeEnding(const QString& ending) {
        EKycTextField* field = page()->tailField();
        // Clicks first because going into the ending field chooses the ending radio. Keys are sent
        // only once the field has focus.
        QTest::mouseClick(field, Qt::LeftButton);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, ending);
    }

    void press() { QTest::mouseClick(page()->mainButton(), Qt::LeftButton); }

    // Starts one of the page's operations as the customer would.
    void start(const QString& operation) {
        if (operation == "row") {
            QTest::mouseClick(rowButtons()[0], Qt::LeftButton);
        } else if (operation == "decline") {
            QTest::mouseClick(page()->declineButton(), Qt::LeftButton);
        } else {
            press();
        }
    }

    static QString targetOf(const QString& operation) {
        if (operation == "search") {
            return kSearch;
        }
        // row and phone both use the select path.
        return operation == "decline" ? kUnselect : kSelect;
    }

    QStringList buttonTitles() const {
        QStringList titles;
        // Titles come from the models, so they include buttons scrolled out of view.
        for (const auto& model : page()->selectButtons()->models()) {
            titles << model.title;
        }
        return titles;
    }

    QStringList filledButtons() const {
        QStringList titles;
        for (auto* button :
             page()->selectButtons()->findChildren<EKycStepTwoSelectButtonAction*>()) {
            titles << button->text();
        }
        return titles;
    }

    void clickSelectButton(const QString& title) {
        // Matches by text among every button in the row, and fails the test if none matches.
        for (auto* button : page()->selectButtons()->findChildren<QAbstractButton*>()) {
            if (button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable("no length button " + title));
    }

    QStringList shown(const QString& name) const {
        return texts(page()->accountList()->findChildren<QLabel*>(name));
    }

    QList<EKycAccountListButton*> rowButtons() const {
        // The tests take findChildren order as row order: index 1 is the second number, 6868.
        return page()->accountList()->findChildren<EKycAccountListButton*>();
    }

    // Rebuilt for every test by init and destroyed by cleanup.
    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycStepTwoTest)
#include "ekyc_step_two_test.moc"
