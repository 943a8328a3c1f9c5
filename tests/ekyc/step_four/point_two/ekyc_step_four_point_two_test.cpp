/*
 * Widget tests for the second step-four page, which covers the login and e-mail fields, the
 * referrer code, the debit and virtual card questions, the card offers, card delivery, the fee and
 * the account text. Each test gets a ManualClock and a ModuleHarness. cleanup destroys the module
 * before the clock, and timed waits such as the referrer lookup move only when the clock is
 * advanced. openLoaded scripts the reload and holds back the card offers until the record has
 * loaded, so offers always arrive second. It then waits until the notifier lists every offer and
 * the page has its base URL. Tests read the page's widgets, the notifier's request model, and the
 * body sent to kFourPointTwo.
 */
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <nlohmann/json.hpp>

#include "../step_four_fixture.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/detail_kestal_tiv/detail_kestal_tiv.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/components/single_card/ekyc_single_card.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "platform/ui/navigator.h"
#include "platform/ui/network_image.h"
#include "support/layout_check.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"

using namespace ekyc;
using namespace service_paths;
using namespace step_four;

namespace {

nlohmann::json offer(const char* type, const char* title) {
    // Builds one offer in the service's card JSON. urlImg is the card type plus ".png", which the
    // picture-URL check for "CLASSIC.png" relies on.
    return {{"cardType", type},
            {"title", title},
            {"urlImg", std::string(type) + ".png"},
            {"description", {"Miễn phí phát hành"}},
            {"descriptionNew", {{{"title", "Ưu đãi"}, {"content", {"Hoàn tiền 1%"}}}}}};
}

QByteArray cardsAnswer(const nlohmann::json& cards) {
    // Wraps the offers under "cards" in a SUCCESS envelope, the shape the kCardInfo answer takes.
    return envelope("SUCCESS", {{"cards", cards}});
}

// Scrolls the page so that the widget stands at the top of the window, for a screenshot.
void scrollTo(EKycStepFourPointTwo* page, QWidget* widget) {
    auto* scroll = page->findChild<QScrollArea*>();
    // The widget's y inside the scrolled content, minus a 16 px margin, becomes the scroll value.
    // The processEvents call lets the page repaint before the screenshot.
    scroll->verticalScrollBar()->setValue(widget->mapTo(scroll->widget(), QPoint(0, 0)).y() - 16);
    QCoreApplication::processEvents();
}

void tapOption(EKycCheckedButtons* row, int index) {
    auto* button = row->button(index);
    // Clicks 10 px from the left edge at mid-height, so the option's mark is hit rather than the
    // empty space to its right.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
}

}  // namespace

class EKycStepFourPointTwoTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The clock is made before the harness and reset after it, so nothing in the module
        // outlives the clock it may read.
        clock_ = std::make_unique<ManualClock>();
        module_ = std::make_unique<ModuleHarness>();
    }

    void cleanup() {
        module_.reset();
        clock_.reset();
    }

    void beforeTheRecordArrivesThePageIsEmpty() {
        auto& service = module_->service();
        scriptReload(service);
        // Both answers are held so the page can be checked before anything arrives. The scripts on
        // the next lines are what release then delivers.
        service.hold(kLeadInfo);
        service.hold(kCardInfo);
        service.script(kLeadInfo, 200, envelope("SUCCESS", leadRecord()));
        service.script(kCardInfo, 200,
                       cardsAnswer(nlohmann::json::array({offer("VELOR", "VISA Velor")})));
        auto* page = open();
        // The base URL loads while the record and the offers are still held.
        QTRY_VERIFY(page->isBaseUrlLoaded());
        QCoreApplication::processEvents();

        QCOMPARE(page->accountText(), QString());
        QCOMPARE(page->feeText(), QString());
        QCOMPARE(page->userNameField()->text(), QString());
        QCOMPARE(page->emailField()->text(), QString());
        // -1 means no option has been picked.
        QCOMPARE(page->cardQuestion()->selectedIndex(), -1);
        // Unanswered: the virtual-card block and the branch title without a chooser.
        QVERIFY(page->virtualCard());
        QVERIFY(page->transactionBranchTitle()->isVisibleTo(page));
        QVERIFY(!page->transactionBranch());
        QVERIFY(page->cardProgress());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_loading.png"));

        service.release(kLeadInfo);
        service.release(kCardInfo);
        QTRY_VERIFY(holder()->isLeadInfoLoaded());
        // Once the record is in, the branch chooser fills the place of its title, and one offer
        // gives the single-card view.
        QTRY_VERIFY(page->transactionBranch());
        QTRY_VERIFY(page->singleCard());
        QCOMPARE(page->userNameField()->text(), QStringLiteral("nguyenvana"));
        QCOMPARE(page->emailField()->text(), QStringLiteral("a@kestal.vn"));
    }

    void accountTextFollowsTheNumberKind_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // Any type other than exactly "SPECIAL" shows this message instead of a number. Lower case
        // and a leading space both count as other types.
        const QString sent = "Số tài khoản sẽ gửi về số\nđiện thoại bạn đăng ký";
        QTest::newRow("special") << "SPECIAL"
                                 << "1900123456";
        QTest::newRow("normal") << "NORMAL" << sent;
        QTest::newRow("lower case") << "special" << sent;
        QTest::newRow("blank around") << " SPECIAL" << sent;
    }

    void accountTextFollowsTheNumberKind() {
        QFETCH(QString, type);
        QFETCH(QString, text);
        auto record = leadRecord();
        record["type"] = type.toStdString();
        auto* page = openLoaded(record);
        QVERIFY(page);
        QCOMPARE(page->accountText(), text);
    }

    // "0" and empty both mean free. Other numbers are rounded to whole units and grouped in threes
    // with spaces, so 1234567.8 becomes "1 234 568 VND". Text that is not a number is passed
    // through with the currency added.
    void feeText_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0"
                              << "Miễn phí";
        QTest::newRow("empty") << ""
                               << "Miễn phí";
        QTest::newRow("grouped") << "150000"
                                 << "150 000 VND";
        QTest::newRow("millions") << "1500000"
                                  << "1 500 000 VND";
        QTest::newRow("rounded") << "1234567.8"
                                 << "1 234 568 VND";
        QTest::newRow("not a number") << "N/A"
                                      << "N/A VND";
    }

    void feeText() {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        // feeTextOf is static, so no page is needed for these rows.
        QCOMPARE(EKycStepFourPointTwo::feeTextOf(amount, "VND"), text);
    }

    void feeRowShowsTheRecordsFee() {
        auto record = leadRecord();
        record["type"] = "SPECIAL";
        record["onlineFeeAmount"] = "1500000";
        record["feeCurrency"] = "VND";
        auto* page = openLoaded(record);
        QVERIFY(page);
        QCOMPARE(page->feeText(), QStringLiteral("1 500 000 VND"));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two.png"));
    }

    void answeringTheDebitCardQuestion() {
        auto* page =
            openLoaded(leadRecord(), nlohmann::json::array({offer("VELOR", "VISA Velor")}));
        QVERIFY(page);
        QTRY_VERIFY(page->singleCard());
        // The card shows no name until the customer says yes to the debit card.
        QCOMPARE(page->shownNameInCard(), QString());

        // Option 0 opens the card and option 1 declines it. openVelorCard follows the index.
        tapOption(page->cardQuestion(), 0);
        QTRY_COMPARE(holder()->openVelorCard(), 0);
        QTRY_COMPARE(page->shownNameInCard(), QStringLiteral("NGUYEN VAN A"));
        QVERIFY(request()->isRegisterCard);
        QCOMPARE(request()->cardRegister, QStringLiteral("VELOR"));
        QVERIFY(page->singleCard());
        QVERIFY(page->virtualCard());
        QVERIFY(page->deliveryAddress());
        // Saying yes brings up the card, the virtual-card block, the delivery address and a second
        // branch chooser in place of the transaction branch. Declining, below, turns each of these
        // round again.
        QVERIFY(page->secondBranch());
        QVERIFY(!page->transactionBranch());
        scrollTo(page, page->cardQuestion());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_card.png"));
        scrollTo(page, page->deliveryChoice());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_delivery.png"));

        tapOption(page->cardQuestion(), 1);
        QTRY_COMPARE(holder()->openVelorCard(), 1);
        QTRY_VERIFY(!page->singleCard());
        QVERIFY(!request()->isRegisterCard);
        // Declining clears both the card flag and the card type in the request.
        QCOMPARE(request()->cardRegister, QString());
        QCOMPARE(page->shownNameInCard(), QString());
        QVERIFY(!page->virtualCard());
        QVERIFY(!page->deliveryAddress());
        QVERIFY(page->transactionBranch());
        scrollTo(page, page->cardQuestion());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_no_card.png"));
    }

    void severalOffersAreChosenFromTheList() {
        auto* page = openLoaded(
            leadRecord(),
            nlohmann::json::array({offer("VELOR", "VISA Velor"), offer("PLATINUM", "VISA Platinum"),
                                   offer("CLASSIC", "VISA Classic")}));
        QVERIFY(page);
        QTRY_VERIFY(page->multipleCards());
        // The offers arrived after the record: the first offer is the starting card.
        QTRY_COMPARE(page->multipleCards()->selectedIndex(), 0);
        QCOMPARE(request()->cardRegister, QStringLiteral("VELOR"));

        tapOption(page->cardQuestion(), 0);
        QTRY_COMPARE(holder()->openVelorCard(), 0);
        QCOMPARE(request()->cardRegister, QStringLiteral("VELOR"));
        QTRY_VERIFY(page->multipleCards());
        // The click on block 2, at (30, 5), writes CLASSIC into the request at once, without a
        // rebuild.
        QTest::mouseClick(page->multipleCards()->block(2), Qt::LeftButton, {}, QPoint(30, 5));
        QCOMPARE(request()->cardRegister, QStringLiteral("CLASSIC"));
        // The list follows the request on the next rebuild too.
        holder()->notifyListeners();
        QTRY_COMPARE(page->multipleCards()->selectedIndex(), 2);
        QTRY_VERIFY(page->multipleCards()->picture(2)->url().toString().endsWith(
            "card/images?fileName=CLASSIC.png"));
    }

    void withoutOffersASpinnerStandsInPlaceOfTheCard() {
        // An empty offer list never fills the card slot, so the progress indicator stays in its
        // place.
        auto* page = openLoaded(leadRecord(), nlohmann::json::array());
        QVERIFY(page);
        QTRY_VERIFY(page->cardProgress());
        QVERIFY(!page->singleCard());
        QVERIFY(!page->multipleCards());
    }

    void deliveryAtABranchReplacesTheAddressChooser() {
        auto record = leadRecord();
        // A branch different from the one the other tests use, so the branch chooser below has to
        // show this one.
        record["receiveCardBranchProvinceCode"] = "P-HCM";
        record["receiveCardBranchDistrictCode"] = "D-HCM-1";
        record["receiveCardBranchCode"] = "B-2";
        auto* page = openLoaded(record, nlohmann::json::array({offer("VELOR", "VISA Velor")}));
        QVERIFY(page);
        tapOption(page->cardQuestion(), 0);
        QTRY_VERIFY(page->deliveryAddress());
        // QPointer turns null when the widget is deleted, which shows the address chooser is
        // destroyed, not just hidden, on the switch.
        QPointer<EKycChooseAddress> first = page->deliveryAddress();
        // The chooser shows the delivery address the request will send.
        QCOMPARE(first->provinceBox()->text(), QStringLiteral("Hà Nội"));
        QCOMPARE(first->districtBox()->text(), QStringLiteral("Quận Hai Bà Trưng"));
        QCOMPARE(first->detailField()->text(), QStringLiteral("12 Phố Huế"));

        // Option 1 of the delivery choice is "at a branch". The branch chooser shows the record's
        // branch fields.
        tapOption(page->deliveryChoice(), 1);
        QTRY_VERIFY(page->deliveryBranch());
        QVERIFY(!page->deliveryAddress());
        QVERIFY(!page->secondBranch());
        QVERIFY(first.isNull());
        QCOMPARE(page->deliveryBranch()->provinceBox()->text(), QStringLiteral("Hồ Chí Minh"));
        QCOMPARE(page->deliveryBranch()->branchBox()->text(), QStringLiteral("Chi nhánh Sài Gòn"));

        tapOption(page->deliveryChoice(), 0);
        QTRY_VERIFY(page->deliveryAddress());
        QVERIFY(!page->deliveryBranch());
        QVERIFY(page->secondBranch());
        // Switching back builds a new address chooser that still shows the delivery address the
        // request holds.
        QCOMPARE(page->deliveryAddress()->provinceBox()->text(), QStringLiteral("Hà Nội"));
    }

    void leavingAnEmptyDeliveryDetailShowsItsError() {
        auto* page =
            openLoaded(leadRecord(), nlohmann::json::array({offer("VELOR", "VISA Velor")}));
        QVERIFY(page);
        tapOption(page->cardQuestion(), 0);
        QTRY_VERIFY(page->deliveryAddress());
        auto* detail = page->deliveryAddress()->detailField();
        detail->setFocus();
        detail->selectAll();
        QTest::keyClick(detail, Qt::Key_Backspace);
        // Clearing the field empties the request at once. The notifier's flag and the shown error
        // wait for focus to leave.
        QCOMPARE(request()->receiveAtHomeDetail, QString());
        detail->clearFocus();
        QTRY_VERIFY(holder()->isReceiveAtCurrentAddressAddressError());
        QTRY_VERIFY(page->deliveryAddress()->showsDetailError());

        detail->setFocus();
        QTest::keyClicks(detail, "7 Hang Bai");
        detail->clearFocus();
        QTRY_VERIFY(!page->deliveryAddress()->showsDetailError());
        QCOMPARE(request()->receiveAtHomeDetail, QStringLiteral("7 Hang Bai"));
        // A rebuild keeps what was typed.
        QCOMPARE(detail->text(), QStringLiteral("7 Hang Bai"));
    }

    void referrerIsLookedUpOnceTypingPauses() {
        // The scripted name carries markup, and the page is expected to show it as given.
        module_->service().script(kDaoPrefix + "1234", 200,
                                  envelope("SUCCESS", {{"name", "Trần Văn <b>B</b>"}}));
        auto* page = openLoaded(leadRecord());
        QVERIFY(page);
        // The field starts with the record's code and the name found for it.
        QCOMPARE(page->referrerField()->text(), QStringLiteral("D001"));
        QTRY_COMPARE(page->shownReferrerName(), kRecordReferrer);
        // Counts every lookup, whatever the code, so a lookup for a partial code such as "12"
        // would also be caught.
        const auto lookups = [this] {
            int count = 0;
            for (const auto& sent : module_->service().requests()) {
                count += sent.target.startsWith(kDaoPrefix) ? 1 : 0;
            }
            return count;
        };
        const int before = lookups();
        auto* field = page->referrerField()->field();
        field->setFocus();
        field->selectAll();
        // Each key is 300 ms after the one before, and every key restarts the wait. After the last
        // key, 300 + 399 = 699 ms pass with no lookup; the next 1 ms reaches 700 and sends exactly
        // one lookup, for "1234".
        for (const char* key : {"1", "2", "3", "4"}) {
            QTest::keyClicks(field, key);
            clock_->advance(300);
        }
        clock_->advance(399);
        // Gives the event loop time, so a lookup sent too early would be in the log before the
        // check.
        QTest::qWait(50);
        QVERIFY(module_->service().requestsTo(kDaoPrefix + "1234").isEmpty());
        clock_->advance(1);
        QTRY_COMPARE(page->shownReferrerName(), QStringLiteral("Trần Văn <b>B</b>"));
        QCOMPARE(lookups(), before + 1);
        QCOMPARE(page->shownReferrerError(), QString());
        QCOMPARE(request()->daoCode, QStringLiteral("1234"));
    }

    void anUnknownReferrerShowsTheError() {
        // An empty name in a SUCCESS answer counts as an unknown code.
        module_->service().script(kDaoPrefix + "9999", 200, envelope("SUCCESS", {{"name", ""}}));
        auto* page = openLoaded(leadRecord());
        QVERIFY(page);
        page->referrerField()->field()->setFocus();
        page->referrerField()->field()->selectAll();
        QTest::keyClicks(page->referrerField()->field(), "9999");
        // 700 ms, the same pause as above, is enough to fire the lookup.
        clock_->advance(700);
        QTRY_COMPARE(page->shownReferrerError(), QStringLiteral("Mã DAO Không chính xác"));
    }

    void loginNameField_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("nameExists");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("record with a login") << "nguyenvana" << true << true;
        // Without a login of its own, the phone number is the login and the field is disabled.
        QTest::newRow("phone as the login") << "" << false << false;
        // Nothing to send: a disabled field would leave its error for good.
        QTest::newRow("login said to exist, none given") << "" << true << true;
    }

    void loginNameField() {
        QFETCH(QString, userName);
        QFETCH(bool, nameExists);
        QFETCH(bool, enabled);
        auto record = leadRecord();
        record["userNameRegisterTiv"] = userName.toStdString();
        record["isQemUserNamelExist"] = nameExists;
        auto* page = openLoaded(record);
        QVERIFY(page);
        QCOMPARE(page->userNameField()->isEnabled(), enabled);
        // The login field takes at most 50 characters and the e-mail field at most 35, whatever
        // the row.
        QCOMPARE(page->userNameField()->field()->maxLength(), 50);
        QCOMPARE(page->emailField()->field()->maxLength(), 35);
    }

    void leavingTheLoginFieldChecksIt() {
        auto* page = openLoaded(leadRecord());
        QVERIFY(page);
        auto* field = page->userNameField()->field();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "abc");
        // Typing writes the request at once; the format check waits until focus leaves the field.
        QCOMPARE(request()->userNameRegisterTiv, QStringLiteral("abc"));
        field->clearFocus();
        QTRY_COMPARE(page->userNameField()->shownError(),
                     QStringLiteral("Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự"));
    }

    void detailButtonTogglesThePackagePanel() {
        auto* page = openLoaded(leadRecord());
        QVERIFY(page);
        QVERIFY(!page->detailPanel()->isVisibleTo(page));
        QTest::mouseClick(page->detailButton(), Qt::LeftButton);
        QTRY_VERIFY(page->detailPanel()->isVisibleTo(page));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_detail.png"));
        QTest::mouseClick(page->detailButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->detailPanel()->isVisibleTo(page));
    }

    void virtualCardAnswersGoIntoTheRequest() {
        auto* page = openLoaded(leadRecord());
        QVERIFY(page);
        auto* block = page->virtualCard();
        // Option 0 sets isRegisterCardVirtual and option 1 clears it, with openVirtualCard
        // following the index.
        tapOption(block->virtualCardQuestion(), 0);
        QTRY_COMPARE(holder()->openVirtualCard(), 0);
        QVERIFY(request()->isRegisterCardVirtual);
        tapOption(block->virtualCardQuestion(), 1);
        QTRY_COMPARE(holder()->openVirtualCard(), 1);
        QVERIFY(!request()->isRegisterCardVirtual);
        QTRY_COMPARE(block->virtualCardQuestion()->selectedIndex(), 1);
        // The answer field starts with the record's answer and takes at most 35 characters.
        QCOMPARE(block->answerField()->text(), QStringLiteral("Lan"));
        QCOMPARE(block->answerField()->field()->maxLength(), 35);
        block->answerField()->field()->setFocus();
        // end(false) puts the cursor after the last character without selecting, so the typed "h"
        // is added to the end.
        block->answerField()->field()->end(false);
        QTest::keyClicks(block->answerField()->field(), "h");
        QCOMPARE(request()->answerQuestion, QStringLiteral("Lanh"));
    }

    void anIncompleteFormShowsItsErrors() {
        auto record = leadRecord();
        // An empty answer, with neither card question answered, leaves the form incomplete.
        record["answerQuestion"] = "";
        auto* page = openLoaded(record);
        QVERIFY(page);
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shownCardError(),
                     QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ hoặc không"));
        QTRY_COMPARE(
            page->virtualCard()->shownVirtualCardError(),
            QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không"));
        // Both questions show their own error, the dark toast appears once, and nothing is sent.
        QCOMPARE(module_->toastTexts(),
                 QStringList{"dark: Vui lòng kiểm tra lại thông tin đã nhập"});
        QVERIFY(module_->service().requestsTo(kFourPointTwo).isEmpty());
        scrollTo(page, page->cardQuestion());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_errors.png"));

        // Answering the debit-card question clears its error.
        tapOption(page->cardQuestion(), 0);
        QTRY_COMPARE(page->shownCardError(), QString());
    }

    void aRefusedDeliveryMarksTheBoxAndShowsIt() {
        auto record = leadRecord();
        // A ward the catalogue does not hold is not taken for a chosen one.
        record["residentialWardCode"] = "W-GONE";
        auto* page = openLoaded(record);
        QVERIFY(page);
        tapOption(page->cardQuestion(), 0);
        QTRY_VERIFY(page->virtualCard());
        tapOption(page->virtualCard()->virtualCardQuestion(), 1);
        QTRY_VERIFY(page->deliveryAddress());
        // "Chọn ..." is what the box shows when no ward stands chosen.
        QCOMPARE(page->deliveryAddress()->wardBox()->text(), QStringLiteral("Chọn ..."));
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);

        QTRY_VERIFY(page->deliveryAddress()->wardBox()->isMarked());
        QVERIFY(!page->deliveryAddress()->districtBox()->isMarked());
        QVERIFY(module_->service().requestsTo(kFourPointTwo).isEmpty());
        auto* scroll = page->findChild<QScrollArea*>();
        QWidget* ward = page->deliveryAddress()->wardBox();
        // The check passes once the marked box has been scrolled into the visible part of the
        // viewport.
        QTRY_VERIFY(scroll->viewport()->rect().intersects(
            QRect(ward->mapTo(scroll->viewport(), QPoint(0, 0)), ward->size())));
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_point_two_refused.png"));
    }

    void acceptedServicesOpenTheConfirmation() {
        module_->service().script(kFourPointTwo, 200, envelope("SUCCESS"));
        auto* page =
            openLoaded(leadRecord(), nlohmann::json::array({offer("VELOR", "VISA Velor")}));
        QVERIFY(page);
        tapOption(page->cardQuestion(), 0);
        QTRY_VERIFY(page->virtualCard());
        tapOption(page->virtualCard()->virtualCardQuestion(), 1);
        QTRY_COMPARE(holder()->openVirtualCard(), 1);
        // The record's branch stands chosen.
        tapOption(page->deliveryChoice(), 1);
        QTRY_VERIFY(page->deliveryBranch());
        QCOMPARE(page->deliveryBranch()->branchBox()->text(),
                 QStringLiteral("Chi nhánh Hai Bà Trưng"));
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);

        // The confirmation is pushed above point two rather than replacing it, so popping it
        // returns to the same page.
        QTRY_COMPARE(module_->stack(),
                     (QStringList{"EKycStepOne", "EKycStepFourPointTwo", "EKycStepFourConfirm"}));
        const auto sent = nlohmann::json::parse(
            module_->service().requestsTo(kFourPointTwo).first().body.toStdString());
        QCOMPARE(sent.at("cardRegister").get<std::string>(), std::string("VELOR"));
        QCOMPARE(sent.at("isRegisterCard").get<bool>(), true);
        QCOMPARE(sent.at("isRegisterCardVirtual").get<bool>(), false);
        // The home address is still sent while isReceiveAtHome is false, because switching to a
        // branch does not clear it.
        QCOMPARE(sent.at("receiveAtHomeDetail").get<std::string>(), std::string("12 Phố Huế"));
        QCOMPARE(sent.at("isReceiveAtHome").get<bool>(), false);
        QCOMPARE(sent.at("receiveCardBranchCode").get<std::string>(), std::string("B-1"));
        QTRY_VERIFY(!holder()->isLoading());
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("ekyc_step_four_confirm_over_point_two.png"));

        // "Hủy" comes back to the page as it was left.
        module_->navigator()->pop();
        QCOMPARE(module_->top(), page);
        QCOMPARE(page->cardQuestion()->selectedIndex(), 0);
        QCOMPARE(page->userNameField()->text(), QStringLiteral("nguyenvana"));
    }

private:
    EKycStepFourNotifier* holder() const { return module_->scope()->read<EKycStepFourNotifier>(); }
    // Points at the notifier's live model, so each read sees the page's latest writes.
    FourPointTwoRequestModel* request() const { return holder()->fourPointTwoRequestModel(); }

    // Pushes the page and runs one round of events without waiting for anything to load.
    EKycStepFourPointTwo* open() {
        auto* page = new EKycStepFourPointTwo();
        module_->navigator()->push(page);
        QCoreApplication::processEvents();
        return page;
    }

    // Opens the page with the record loaded and the offers in (they answer after the record);
    // none when that does not happen.
    EKycStepFourPointTwo* openLoaded(
        const nlohmann::json& record,
        const nlohmann::json& cards = nlohmann::json::array({offer("VELOR", "VISA Velor")})) {
        // Scripts the reload with this record.
        scriptReload(module_->service(), record);
        // The offers land after the record.
        module_->service().hold(kCardInfo);
        // Held until the record has loaded, then released.
        module_->service().script(kCardInfo, 200, cardsAnswer(cards));
        auto* page = open();
        // QTest::qWaitFor gives up after its default five seconds. A record that never loads skips
        // the wait for offers and makes openLoaded return nullptr.
        const bool recordLoaded = QTest::qWaitFor([&] { return holder()->isLeadInfoLoaded(); });
        module_->service().release(kCardInfo);
        const bool loaded = recordLoaded && QTest::qWaitFor([&] {
                                // cards.size() is cast because the json size type differs from
                                // qsizetype. The page also needs its base URL before picture URLs
                                // can be checked.
                                return holder()->listCards().size() == qsizetype(cards.size()) &&
                                       page->isBaseUrlLoaded();
                            });
        QCoreApplication::processEvents();
        // The caller's QVERIFY(page) turns a timeout into a clean failure, not a null dereference.
        return loaded ? page : nullptr;
    }

    // Declared before module_, so the module is destroyed first even without cleanup.
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycStepFourPointTwoTest)
#include "ekyc_step_four_point_two_test.moc"
