/*
 * Widget tests for the first step-four page, run inside a ModuleHarness whose fake onboarding
 * service logs every request. Before each test, init scripts the record reload and a SUCCESS
 * answer for the point-one submission. cleanup then drops the harness, so each test starts from a
 * fresh navigator, notifier and request log. Tests push the page with open(), act on it with mouse
 * clicks, keys, wheel steps and input-method commits, and then check three things: the widgets,
 * the notifier's request model, and, after Continue, the JSON body sent to kFourPointOne.
 * QVERIFY_LAYOUT checks and saves screenshots at chosen states.
 */
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <nlohmann/json.hpp>

#include "../step_four_fixture.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checkbox_row.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address_loading.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"
#include "support/widget_input.h"

using namespace ekyc;
using namespace service_paths;
using namespace step_four;

namespace {

// Parses the most recent body sent to kFourPointOne. When nothing was sent it returns a null json,
// and text() on that then throws from at() instead of comparing.
nlohmann::json sentBody(const FakeOnboardingService& service) {
    const auto sent = service.requestsTo(kFourPointOne);
    return sent.isEmpty() ? nlohmann::json()
                          : nlohmann::json::parse(sent.last().body.toStdString());
}

// Text as a phone keyboard commits it, Vietnamese letters included.
void typeText(QWidget* field, const QString& text) {
    // A single commit string inserts the whole text at once, the way an input method does, rather
    // than key by key as keyClicks does.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// Throws if the key is absent or its value is not a string, through at() and get<std::string>().
QString text(const nlohmann::json& body, const char* key) {
    return QString::fromStdString(body.at(key).get<std::string>());
}

}  // namespace

class EKycStepFourPointOneTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        scriptReload(module_->service());
        // Scripted after the reload, so every test can reach the next page unless it checks that
        // nothing was sent.
        module_->service().script(kFourPointOne, 200, envelope("SUCCESS"));
    }

    void cleanup() { module_.reset(); }

    void showsTheLoadingLookUntilTheRecordArrives() {
        // The record is held back until the presses below have been made.
        module_->service().hold(kLeadInfo);
        module_->service().script(kLeadInfo, 200, envelope("SUCCESS", leadRecord()));
        open(false);
        // Until the record arrives, the permanent-address slot holds the loading widget, not an
        // EKycChooseAddress.
        QVERIFY(qobject_cast<EKycChooseAddressLoading*>(page()->permanentAddress()));
        QCOMPARE(page()->genderButtons()->selectedIndex(), -1);
        QCOMPARE(page()->usPersonButtons()->selectedIndex(), -1);
        QCOMPARE(page()->sameAddressLine()->text(), QString());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_point_one_loading.png"));
        // Answers before the record arrives have no request to go to; "Tiếp tục" refuses no form
        // that is not there yet.
        tap(page()->genderButtons()->button(1));
        QTest::mouseClick(page()->continueButton(), Qt::LeftButton);
        QVERIFY(module_->toastTexts().isEmpty());

        module_->service().release(kLeadInfo);
        // The wait is longer than QTRY's default because the record, the province catalogue and
        // the page rebuild all have to land.
        QTRY_VERIFY_WITH_TIMEOUT(holder()->isLeadInfoLoaded(), 15000);
        QTRY_VERIFY(page()->permanentAddress() && permanent());
        QCOMPARE(permanent()->provinceBox()->text(), "Hà Nội");
        QCOMPARE(permanent()->districtBox()->text(), "Quận Hai Bà Trưng");
        QCOMPARE(permanent()->wardBox()->text(), "Phường Phạm Đình Hổ");
        QCOMPARE(permanent()->detailField()->text(), "12 Phố Huế");
        QCOMPARE(page()->sameAddressLine()->text(), "12 Phố Huế");
        QVERIFY(page()->sameAddressLine()->isVisible());
        QVERIFY(!page()->currentAddress());
        // The record's gender "0" replaces the tap made before loading, and loading itself sends
        // nothing to kFourPointOne.
        QCOMPARE(page()->genderButtons()->selectedIndex(), 0);
        QCOMPARE(holder()->fourPointOneRequestModel()->gender, "0");
        QVERIFY(module_->service().requestsTo(kFourPointOne).isEmpty());
        QCOMPARE(page()->usPersonButtons()->selectedIndex(), 0);
        // The record's purpose, which the request sends.
        QCOMPARE(page()->usesDropDown()->shownTitle(), "Nhận lương");
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_point_one.png"));
    }

    // An empty or unknown gender code is shown and sent as "1". An empty or unknown purpose falls
    // back to the last label and is sent as "OTHER".
    void anUntouchedPageSendsWhatItShows_data() {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("uses");
        QTest::addColumn<int>("shownGender");
        QTest::addColumn<QString>("sentGender");
        QTest::addColumn<QString>("shownUses");
        QTest::addColumn<QString>("sentUses");
        QTest::newRow("male, salary") << "0"
                                      << "SALARY" << 0 << "0"
                                      << "Nhận lương"
                                      << "SALARY";
        QTest::newRow("female, cash flow") << "1"
                                           << "CASH_FLOW" << 1 << "1"
                                           << "Quản lý dòng tiền"
                                           << "CASH_FLOW";
        QTest::newRow("neither given") << ""
                                       << "" << 1 << "1"
                                       << "Các mục đích khác phục vụ đời sống"
                                       << "OTHER";
        QTest::newRow("unknown codes") << "M"
                                       << "SAVINGS" << 1 << "1"
                                       << "Các mục đích khác phục vụ đời sống"
                                       << "OTHER";
    }

    void anUntouchedPageSendsWhatItShows() {
        QFETCH(QString, gender);
        QFETCH(QString, uses);
        nlohmann::json record = leadRecord();
        record["gender"] = gender.toStdString();
        record["uses"] = uses.toStdString();
        scriptReload(module_->service(), record);
        open();
        QTEST(page()->genderButtons()->selectedIndex(), "shownGender");
        QTEST(page()->usesDropDown()->shownTitle(), "shownUses");
        QTest::mouseClick(page()->continueButton(), Qt::LeftButton);
        // Reaching point two shows that the submission was answered, so the body can be read.
        QTRY_COMPARE(module_->top()->objectName(), "EKycStepFourPointTwo");
        const auto body = sentBody(module_->service());
        QTEST(text(body, "gender"), "sentGender");
        QTEST(text(body, "uses"), "sentUses");
    }

    void tappingAGenderShowsItAndWritesTheRequest() {
        open();
        tap(page()->genderButtons()->button(1));
        QCOMPARE(page()->genderButtons()->selectedIndex(), 1);
        QVERIFY(page()->genderButtons()->button(1)->isSelected());
        QVERIFY(!page()->genderButtons()->button(0)->isSelected());
        QCOMPARE(holder()->fourPointOneRequestModel()->gender, "1");
    }

    void anUntouchedPageSendsTheRecord() {
        open();
        QTest::mouseClick(page()->continueButton(), Qt::LeftButton);
        // The stack shows point two pushed above point one and step one. kLoadedFourPointOne is
        // the exact body the untouched fixture record should produce, compared as text.
        QTRY_COMPARE(module_->stack(),
                     (QStringList{"EKycStepOne", "EKycStepFourPointOne", "EKycStepFourPointTwo"}));
        QCOMPARE(QString::fromUtf8(module_->service().requestsTo(kFourPointOne).last().body),
                 kLoadedFourPointOne);
        // Both the notifier and the button must leave their loading state once the answer is in.
        QTRY_VERIFY(!holder()->isLoading());
        QTRY_VERIFY(!page()->continueButton()->isLoading());
    }

    // Scrolling the page over the closed purpose box, or an arrow key on it, picks nothing.
    void scrollingOverThePurposeKeepsTheCodeSent() {
        open();
        const QString shown = page()->usesDropDown()->shownTitle();
        QComboBox* purpose = page()->usesDropDown()->comboBox();
        purpose->setFocus();
        for (int step = 0; step < 3; ++step) {
            // Three rounds of a wheel step and a Down key on the focused, closed box must leave
            // the shown purpose, and so the body sent, as loaded.
            wheel(purpose, -120);
            QTest::keyClick(purpose, Qt::Key_Down);
        }
        QCOMPARE(page()->usesDropDown()->shownTitle(), shown);
        QTest::mouseClick(page()->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->top()->objectName(), "EKycStepFourPointTwo");
        QCOMPARE(QString::fromUtf8(module_->service().requestsTo(kFourPointOne).last().body),
                 kLoadedFourPointOne);
    }

    void answersAndACurrentAddressAreSent() {
        open();
        tap(page()->genderButtons()->button(1));
        tap(page()->usPersonButtons()->button(1));
        // The box starts ticked for "same address"; clicking it unticks it and brings up the
        // current-address chooser, filled from the record.
        QTest::mouseClick(page()->sameAddressBox(), Qt::LeftButton);
        QTRY_VERIFY(page()->currentAddress());
        EKycChooseAddress* current = page()->currentAddress();
        QCOMPARE(current->provinceBox()->text(), "Hồ Chí Minh");
        QCOMPARE(current->wardBox()->text(), "Phường Bến Nghé");
        QCOMPARE(current->detailField()->text(), "5 Lê Lợi");
        QVERIFY(!page()->sameAddressLine()->isVisible());

        choose(*module_, current->provinceBox(), "Hà Nội");
        choose(*module_, current->districtBox(), "Quận Đống Đa");
        choose(*module_, current->wardBox(), "Phường Ô Chợ Dừa");
        current->detailField()->clear();
        typeText(current->detailField(), "9 Xã Đàn");
        // Row 4 of the purpose menu shows "Quản lý dòng tiền" and is sent as "CASH_FLOW".
        pickPurpose(4);
        QTRY_COMPARE(page()->usesDropDown()->shownTitle(), "Quản lý dòng tiền");
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(page()->continueButton());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_point_one_current_address.png"));

        QTest::mouseClick(page()->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->top()->objectName(), "EKycStepFourPointTwo");
        const auto body = sentBody(module_->service());
        QCOMPARE(text(body, "gender"), "1");
        // Button 1 of the US-person question sends true, and the unticked box sends
        // isUseCurAddress false.
        QCOMPARE(body.at("isUSCitizen").get<bool>(), true);
        QCOMPARE(body.at("isUseCurAddress").get<bool>(), false);
        QCOMPARE(text(body, "currentProvince"), "Hà Nội");
        QCOMPARE(text(body, "currentProvinceCode"), "P-HN");
        QCOMPARE(text(body, "currentDistrictCode"), "D-HN-2");
        QCOMPARE(text(body, "currentWard"), "Phường Ô Chợ Dừa");
        QCOMPARE(text(body, "currentWardCode"), "W-HN-3");
        QCOMPARE(text(body, "currentAddress"), "9 Xã Đàn");
        // The residential code still comes from the record's permanent address, which the
        // current-address choice does not touch.
        QCOMPARE(text(body, "residentialProvinceCode"), "P-HN");
        QCOMPARE(text(body, "uses"), "CASH_FLOW");
    }

    void tickingAgainHidesTheChooserAndKeepsTheCodes() {
        open();
        QTest::mouseClick(page()->sameAddressBox(), Qt::LeftButton);
        QTRY_VERIFY(page()->currentAddress());
        QVERIFY(!page()->sameAddressBox()->isChecked());
        choose(*module_, page()->currentAddress()->provinceBox(), "Hà Nội");
        QVERIFY(!holder()->fourPointOneRequestModel()->isUseCurAddress);
        QTest::mouseClick(page()->sameAddressBox(), Qt::LeftButton);
        QTRY_VERIFY(!page()->currentAddress());
        QVERIFY(page()->sameAddressBox()->isChecked());
        QVERIFY(holder()->fourPointOneRequestModel()->isUseCurAddress);
        // Ticking the box again keeps the chosen province code. The district is cleared because it
        // belonged to the province that was replaced.
        QCOMPARE(holder()->fourPointOneRequestModel()->currentProvinceCode, "P-HN");
        // The district of the earlier province went with it.
        QCOMPARE(holder()->fourPointOneRequestModel()->currentDistrictCode, QString());
    }

    void anIncompleteCurrentAddressIsNotSent() {
        nlohmann::json record = leadRecord();
        // An empty ward code in the record leaves the current address incomplete once the chooser
        // is shown.
        record["currentWardCode"] = "";
        scriptReload(module_->service(), record);
        open();
        QTest::mouseClick(page()->sameAddressBox(), Qt::LeftButton);
        QTRY_VERIFY(page()->currentAddress());
        QTest::mouseClick(page()->continueButton(), Qt::LeftButton);
        // The submission is refused before any request is sent: a red toast appears, the page
        // stays on top, and nothing goes to kFourPointOne.
        QTRY_COMPARE(module_->toastTexts(), QStringList{"red: Vui lòng nhập đầy đủ thông tin"});
        QVERIFY(module_->service().requestsTo(kFourPointOne).isEmpty());
        QCOMPARE(module_->top()->objectName(), "EKycStepFourPointOne");
        // The box to choose in is marked, and the rest are not.
        QTRY_VERIFY(page()->currentAddress()->wardBox()->isMarked());
        QVERIFY(!page()->currentAddress()->districtBox()->isMarked());
        QVERIFY(!permanent()->wardBox()->isMarked());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("step_four_point_one_incomplete.png"));
    }

    void anEmptyDetailAddressShowsItsErrorOnLeaving() {
        open();
        EKycTextField* field = permanent()->detailField();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Clearing the field empties the request at once, but the error waits until focus leaves
        // the field.
        QCOMPARE(holder()->fourPointOneRequestModel()->residentialAddress, QString());
        page()->continueButton()->setFocus();
        QTRY_VERIFY(permanent()->showsDetailError());
        QVERIFY(holder()->residentalFourPointOneAddressError());

        field->setFocus();
        typeText(field, "7 Hàng Bài");
        page()->continueButton()->setFocus();
        QTRY_VERIFY(!permanent()->showsDetailError());
        // The line shown under the ticked box follows the residential detail.
        QTRY_COMPARE(page()->sameAddressLine()->text(), "7 Hàng Bài");
        QCOMPARE(holder()->fourPointOneRequestModel()->residentialAddress, "7 Hàng Bài");
    }

private:
    // Every check of page state reads this one notifier from the module's scope.
    EKycStepFourNotifier* holder() const { return module_->scope()->read<EKycStepFourNotifier>(); }

    // Returns the first point-one page on the navigator, or nullptr when none has been pushed.
    EKycStepFourPointOne* page() const {
        for (platform::Page* each : module_->navigator()->pages()) {
            if (auto* found = qobject_cast<EKycStepFourPointOne*>(each)) {
                return found;
            }
        }
        return nullptr;
    }

    // Null while the slot still holds the loading widget, which is why QTRY_VERIFY(permanent())
    // waits for the record.
    EKycChooseAddress* permanent() const {
        return qobject_cast<EKycChooseAddress*>(page()->permanentAddress());
    }

    // The window is activated so that focus changes and key clicks reach the page's widgets.
    // Passing false skips the wait for the record, for tests of the loading look.
    void open(bool waitForLoad = true) {
        module_->navigator()->push(new EKycStepFourPointOne());
        QTRY_VERIFY(page()->isVisible());
        QApplication::setActiveWindow(page()->window());
        QTRY_VERIFY(page()->window()->isActiveWindow());
        if (waitForLoad) {
            QTRY_VERIFY(permanent());
        }
    }

    static void tap(QWidget* button) {
        // Clicks 8 px in from the top-left corner rather than at the centre of the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8));
    }

    void pickPurpose(int row) {
        pickFromMenu(page()->usesDropDown(), row);
        // Waits until the notifier's index matches, so the pick has reached the request before the
        // test goes on.
        QTRY_COMPARE(holder()->selectedUsesIndex(), row);
    }

    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycStepFourPointOneTest)
#include "ekyc_step_four_point_one_test.moc"
