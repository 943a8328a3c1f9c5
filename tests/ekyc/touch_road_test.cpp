/*
 * Walks the onboarding module end to end in a Qt Test, once for each phone screen size, against a
 * fake service that has one successful answer scripted for each endpoint. Each data row resizes
 * the app window and then runs seven stage methods in order. Each stage reads the page on top of
 * the module's stack, acts on it only through the touch helpers, and advances a manual clock until
 * the stack names the next page. Every stage relies on the page the previous one left on top, so
 * their order is fixed. pictureAtBottom checks each page's layout at the end of its scroll before
 * the page is left.
 */
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_three/ekyc_step_three_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_card_camera.h"
#include "ekyc/step_three/ekyc_step_three_liveness.h"
#include "ekyc/step_three/ekyc_step_three_liveness_instruction.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_record_button.h"
#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/success/ekyc_success.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/links/recording_url_opener.h"
#include "platform/ui/app_host.h"
#include "step_four/step_four_fixture.h"
#include "support/layout_check.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/road_cameras.h"
#include "support/service_paths.h"
#include "support/touch_input.h"

using namespace ekyc;
using namespace service_paths;
using nlohmann::json;
using platform::SyntheticCameraController;

// A step of the road that failed ends the walk.
#define GO(step)                          \
    do {                                  \
        step;                             \
        if (QTest::currentTestFailed()) { \
            return;                       \
        }                                 \
    } while (false)

namespace {

// Serves both the registration OTP and the signing OTP; typeOtp sends its six characters one key
// click at a time to whichever box has focus.
const QString kOtp = QStringLiteral("123456");

// One number in the search answer, with the same fee string for online and offline, e.g. "0" for
// 868 and 968 and "500000" for 1234568.
json number(const char* account, const char* fee) {
    return {{"account", account}, {"onlineFeeAmount", fee}, {"offlineFeeAmount", fee}};
}

// The loop puts VELOR first and PLATINUM second. chooseServices taps block 1 and then expects
// "cardRegister":"PLATINUM" in the sent body, so this order matters.
json offers() {
    json cards = json::array();
    for (const char* type : {"VELOR", "PLATINUM"}) {
        // The image name comes from the type, e.g. "PLATINUM.png". description is a one-string
        // array and descriptionNew is an array holding one object whose content is itself a
        // one-string array.
        cards.push_back({{"cardType", type},
                         {"title", std::string("Thẻ ghi nợ Kestal ") + type},
                         {"urlImg", std::string(type) + ".png"},
                         {"description", {"Miễn phí phát hành"}},
                         {"descriptionNew", {{{"title", "Ưu đãi"}, {"content", {"Hoàn tiền"}}}}}});
    }
    return {{"cards", cards}};
}

// A new customer's road on the fake service: the registration asks for the OTP, the application
// stands at step two, three numbers end in 68, the card pictures and the video are accepted, the
// record of step four is complete and offers two cards, and the signing OTP opens the account.
void scriptTheRoad(FakeOnboardingService& service) {
    // After this answer registerWithTheOtp waits for EKycOtp on top; the phone number here repeats
    // the one typed on step one.
    service.script(kRegister, 200,
                   envelope("SUCCESS", {{"sessionToConfirmed", "S-1"}, {"phoneT24", "0912345678"}},
                            "LEAD-01"));
    // With this token answer the walk expects EKycStepTwo next.
    service.script(kConfirmOne, 200,
                   envelope("SUCCESS", {{"jwt", "T-1"}, {"lastStep", "1"}, {"type", "NORMAL"}}));
    // The search for the tail "68" yields three numbers. chooseANumber waits for exactly two list
    // rows and expects the last row to send 968.
    service.script(kSearch, 200,
                   envelope("SUCCESS", {{"vip3", {number("868", "0"), number("968", "0")}},
                                        {"vip7", {number("1234568", "500000")}}}));
    service.script(kSelect, 200, envelope("SUCCESS", json::object()));
    // The id number matches the one typed on step one.
    service.script(kFront, 200,
                   envelope("SUCCESS", {{"pid", "001090012345"},
                                        {"name", "NGUYỄN VĂN AN"},
                                        {"dob", "17/03/1991"},
                                        {"address", "12 Phố Huế"},
                                        {"home", "Thôn Đông Ngạc"},
                                        {"doe", "17/03/2031"},
                                        {"sex", "Nam"},
                                        {"nationality", "Việt Nam"},
                                        {"type", "chip_front"}}));
    service.script(kBack, 200,
                   envelope("SUCCESS", {{"issueDate", "03/04/2021"},
                                        {"issueLoc", "CỤC CẢNH SÁT QLHC VỀ TTXH"},
                                        {"type", "chip_back"}}));
    // An empty successful answer ends the video step; captureCardAndFace then waits for
    // EKycStepFourPointOne.
    service.script(kLiveness, 200, envelope("SUCCESS", json::object()));
    // The reload answers for step four come from the shared step four fixture.
    step_four::scriptReload(service);
    service.script(kCardInfo, 200, envelope("SUCCESS", offers()));
    service.script(kFourPointOne, 200, envelope("SUCCESS", json::object()));
    service.script(kFourPointTwo, 200, envelope("SUCCESS", json::object()));
    service.script(kRegisterOtp, 200, envelope("SUCCESS", json::object()));
    // The account number 968 is the one chosen on step two, and openTheBankingApp compares the
    // success page's number against it.
    service.script(kConfirmFour, 200,
                   envelope("SUCCESS", {{"cif", "88812345"},
                                        {"accountNumber", "968"},
                                        {"razUserName", "nguyenvana"},
                                        {"email", "a@kestal.vn"},
                                        {"fullName", "NGUYỄN VĂN AN"},
                                        {"cardName", "Thẻ ghi nợ Kestal PLATINUM"},
                                        {"addressReceiveCard", "12 Phố Huế"},
                                        {"fee", "0"}}));
}

// The body of the page: its largest scroll view.
QScrollArea* bodyOf(QWidget* page) {
    // Among the visible scroll areas this keeps the one with the tallest viewport, and a tie keeps
    // the first one found. It returns null when none is visible, and then pictureAtBottom skips
    // the flicks.
    QScrollArea* body = nullptr;
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (area->isVisible() &&
            (!body || area->viewport()->height() > body->viewport()->height())) {
            body = area;
        }
    }
    return body;
}

int bottomInWindow(const QWidget* widget) {
    // Gives the y of the widget's bottom edge in window coordinates. If a body ends at 800 and its
    // content at 1400, then 600 pixels are still hidden below.
    return widget->mapTo(widget->window(), QPoint(0, widget->height())).y();
}

}  // namespace

// A phone's only pointer is a finger. A customer walks the whole road, step one to the opened
// account, with one finger alone: every page's main button is brought into the window by drags
// and pressed by a tap, text is typed on the keyboard. No wheel, no scroll bar, no scrolling from
// the test. A picture of each page at the bottom of its scroll is saved as touch_road_*.png.
class TouchRoadTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so each screen size starts with new cameras, clock, harness and
    // opener and with a newly scripted service. The recording opener is installed globally so that
    // the success page's link lands in opened.
    void init() {
        cameras_ = std::make_unique<RoadCameras>();
        clock_ = std::make_unique<ManualClock>();
        module_ = std::make_unique<ModuleHarness>();
        opener_ = std::make_unique<platform::RecordingUrlOpener>();
        platform::UrlOpener::setInstance(opener_.get());
        scriptTheRoad(module_->service());
        QApplication::setActiveWindow(platform::AppHost::window());
    }

    void cleanup() {
        // opener_ is replaced in the next init or destroyed with the test object, so the global
        // pointer is cleared first.
        platform::UrlOpener::setInstance(nullptr);
        module_.reset();
        clock_.reset();
        cameras_.reset();
    }

    void walksTheRoadByTouch_data() {
        // One row per phone size from LayoutCheck, named width x height, e.g. 360x800.
        QTest::addColumn<QSize>("screen");
        for (const QSize& screen : LayoutCheck::phoneSizes()) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())))
                << screen;
        }
    }

    void walksTheRoadByTouch() {
        QFETCH(QSize, screen);
        // Kept for the screenshot names. The window is resized and settled before the first stage,
        // so step one is laid out at this size.
        size_ = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        platform::AppHost::window()->resize(screen);
        LayoutCheck::settle(platform::AppHost::window());

        for (const auto& stage :
             {&TouchRoadTest::registerWithTheOtp, &TouchRoadTest::chooseANumber,
              &TouchRoadTest::captureCardAndFace, &TouchRoadTest::giveAdditionalInformation,
              &TouchRoadTest::chooseServices, &TouchRoadTest::confirmAndSign,
              &TouchRoadTest::openTheBankingApp}) {
            // A QVERIFY inside a stage returns only from that stage, so GO checks the failure flag
            // and stops the walk here.
            GO((this->*stage)());
        }
    }

private:
    // Fills step one, passes the OTP page and ends with step two on top.
    void registerWithTheOtp() {
        auto* page = qobject_cast<EKycStepOne*>(module_->top());
        QVERIFY(page);
        GO(type(page->phoneField()->field(), QStringLiteral("0912345678")));
        GO(type(page->idNumberField()->field(), QStringLiteral("001090012345")));
        GO(pictureAtBottom("01_step_one"));
        GO(press(page->continueButton()));
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycOtp"; }));

        GO(typeOtp("02_otp"));
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepTwo"; }));
    }

    void chooseANumber() {
        auto* page = qobject_cast<EKycStepTwo*>(module_->top());
        QVERIFY(page);
        GO(type(page->tailField(), QStringLiteral("68")));
        GO(press(page->mainButton()));
        // The list appears only after the clock runs the search answer through.
        QVERIFY(clock_->runUntil([&] { return rows(page).size() == 2; }));
        GO(pictureAtBottom("03_step_two_numbers"));
        // The second number of the shortest length.
        GO(press(rows(page).last()));
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepThree"; }));
        // Exactly one selection must have been sent, and its body must carry 968. On failure the
        // body is printed.
        const auto selected = module_->service().requestsTo(kSelect);
        QCOMPARE(selected.size(), 1);
        QVERIFY2(selected.first().body.contains(R"("accountNumber":"968")"),
                 selected.first().body.constData());
    }

    // Covers the intro, both card sides and the liveness video, and ends when step four point one
    // is on top.
    void captureCardAndFace() {
        auto* intro = qobject_cast<EKycStepThree*>(module_->top());
        QVERIFY(intro);
        GO(pictureAtBottom("04_step_three"));
        GO(press(intro->startButton()));
        GO(captureSide("EKycStepThreeFrontCamera", "05_front_camera", "06_front_review"));
        // The cameras' card value changes between the front and the back capture.
        cameras_->card = Qt::green;
        GO(captureSide("EKycStepThreeBackCamera", "07_back_camera", "08_back_review"));

        auto* instruction = qobject_cast<EKycStepThreeLivenessInstruction*>(module_->top());
        QVERIFY(instruction);
        GO(pictureAtBottom("09_liveness_instruction"));
        GO(press(instruction->startButton()));
        auto* liveness = qobject_cast<EKycStepThreeLiveness*>(module_->top());
        QVERIFY(liveness);
        auto* holder = module_->scope()->read<EKycStepThreeLivenessNotifier>();
        // The record button is pressed only once the camera is up and the notifier reports kReady.
        QVERIFY(clock_->runUntil([&] {
            return liveness->isCameraInitialized() &&
                   holder->saptureButtonState() == EKycStepThreeLivenessNotifier::kReady;
        }));
        GO(pictureAtBottom("10_liveness"));
        GO(press(liveness->recordButton()));
        QVERIFY(clock_->runUntil([&] {
            return holder->saptureButtonState() == EKycStepThreeLivenessNotifier::kRecording;
        }));
        // This wait spans the whole recording, so it passes its own limit of 30000 to runUntil.
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepFourPointOne"; },
                                 30000));
    }

    void captureSide(const char* camera, const char* cameraPicture, const char* reviewPicture) {
        // The page's objectName must equal camera, so a front page can't pass as the back. The
        // controller is cast to the synthetic type without a check, which requires the harness to
        // have installed one.
        auto* page = qobject_cast<EKycStepThreeCardCamera*>(module_->top());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QString::fromLatin1(camera));
        // Capturing waits for the camera, the card validation interpreter and more than two
        // synthetic frames.
        QVERIFY(clock_->runUntil([&] {
            auto* synthetic = static_cast<SyntheticCameraController*>(page->controller());
            return page->isCameraInitialized() &&
                   page->cardValidation()->cardLiveness().interpreter() &&
                   synthetic->framesShown() > 2;
        }));
        GO(pictureAtBottom(cameraPicture));
        GO(press(page->captureButton()));
        // The review page is looked up again after the wait, since the capture pushes a new top.
        QVERIFY(clock_->runUntil(
            [&] { return qobject_cast<EKycStepThreeCameraReview*>(module_->top()) != nullptr; }));
        auto* review = qobject_cast<EKycStepThreeCameraReview*>(module_->top());
        GO(pictureAtBottom(reviewPicture));
        GO(press(review->continueButton()));
    }

    void giveAdditionalInformation() {
        auto* page = qobject_cast<EKycStepFourPointOne*>(module_->top());
        QVERIFY(page);
        // The page is judged only once the lead info is loaded and the permanent address is an
        // EKycChooseAddress.
        QVERIFY(clock_->runUntil([&] {
            return module_->scope()->read<EKycStepFourNotifier>()->isLeadInfoLoaded() &&
                   qobject_cast<EKycChooseAddress*>(page->permanentAddress()) != nullptr;
        }));
        GO(pictureAtBottom("11_four_point_one"));
        GO(press(page->continueButton()));
        QVERIFY(
            clock_->runUntil([&] { return module_->stack().last() == "EKycStepFourPointTwo"; }));
    }

    void chooseServices() {
        auto* page = qobject_cast<EKycStepFourPointTwo*>(module_->top());
        auto* holder = module_->scope()->read<EKycStepFourNotifier>();
        // The choices are made only after both offered cards, the base URL and the card blocks
        // exist.
        QVERIFY(clock_->runUntil([&] {
            return holder->listCards().size() == 2 && page->isBaseUrlLoaded() &&
                   page->multipleCards() != nullptr;
        }));
        // The customer wants a debit card, picks the second one, and no virtual card.
        GO(choose(page->cardQuestion(), "Có"));
        QWidget* second = page->multipleCards()->block(1);
        GO(shown(second));
        QVERIFY(TouchInput::dragIntoView(second));
        // The tap lands 30 pixels in and 5 down from the top-left of the second block.
        TouchInput::tap(second, QPoint(30, 5));
        GO(choose(page->virtualCard()->virtualCardQuestion(), "Không"));
        GO(pictureAtBottom("12_four_point_two"));
        GO(press(page->continueButton()));
        // If the confirm page never comes, the toast texts are printed as the reason.
        QVERIFY2(clock_->runUntil([&] { return module_->stack().last() == "EKycStepFourConfirm"; }),
                 qPrintable(module_->toastTexts().join('\n')));
        const auto sent = module_->service().requestsTo(kFourPointTwo);
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().body.contains(R"("cardRegister":"PLATINUM")"),
                 sent.first().body.constData());
    }

    // Confirms, answers the signing OTP and waits for the success page.
    void confirmAndSign() {
        auto* page = qobject_cast<EKycStepFourConfirm*>(module_->top());
        QVERIFY(page);
        GO(pictureAtBottom("13_confirmation"));
        GO(press(page->confirmButton()));
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycOtp"; }));
        GO(typeOtp("14_signing_otp"));
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycSuccess"; }));
    }

    // Tapping login must record exactly one URL, the app download address from EKycConfig.
    void openTheBankingApp() {
        auto* page = qobject_cast<EKycSuccess*>(module_->top());
        QCOMPARE(page->finish().data.accountNumber, QStringLiteral("968"));
        GO(pictureAtBottom("15_success"));
        GO(press(page->loginButton()));
        QVERIFY(clock_->runUntil([&] { return !opener_->opened.isEmpty(); }));
        QCOMPARE(opener_->opened, QList<QUrl>{QUrl(EKycConfig::appDownloadUrl())});
    }

    // Taps the field once it is brought in, and types on the keyboard that opens.
    void type(QLineEdit* field, const QString& text) {
        // The text is typed only once the tap has given the field focus. The final comparison
        // fails if the field dropped or changed any character.
        GO(shown(field));
        QVERIFY(TouchInput::dragIntoView(field));
        TouchInput::tap(field);
        QVERIFY(clock_->runUntil([&] { return field->hasFocus(); }));
        QTest::keyClicks(field, text);
        QCOMPARE(field->text(), text);
    }

    // Only the first box is tapped. Each later digit goes to the current focus widget, so the
    // boxes must move focus forward themselves, and continue is pressed only once it becomes
    // enabled.
    void typeOtp(const char* picture) {
        auto* page = qobject_cast<EKycOtp*>(module_->top());
        QVERIFY(page);
        QWidget* first = page->boxes()->box(0);
        GO(shown(first));
        QVERIFY(TouchInput::dragIntoView(first));
        TouchInput::tap(first);
        QVERIFY(clock_->runUntil([&] { return first->hasFocus(); }));
        for (const QChar digit : kOtp) {
            QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        }
        QVERIFY(clock_->runUntil([&] { return page->continueButton()->isEnabled(); }));
        GO(pictureAtBottom(picture));
        GO(press(page->continueButton()));
    }

    // Taps the option of that name.
    void choose(EKycCheckedButtons* row, const char* name) {
        // A negative index means no option has that name, and the step fails.
        const int index = step_four::optionIndex(row, QString::fromUtf8(name));
        QVERIFY(index >= 0);
        GO(press(row->button(index)));
        QVERIFY(clock_->runUntil([&] { return row->button(index)->isSelected(); }));
    }

    // Brings the button into the window by drags and taps it.
    void press(QWidget* button) {
        // On failure the message names the widget's class and the page on top.
        GO(shown(button));
        QVERIFY2(TouchInput::dragIntoView(button),
                 qPrintable(button->metaObject()->className() + QStringLiteral(" of ") +
                            module_->top()->objectName() + " cannot be dragged into the window"));
        TouchInput::tap(button);
    }

    // Waits until the widget is on screen with the layout of its page settled.
    void shown(QWidget* widget) {
        // Requires a non-null widget. The window is settled after the widget shows, so any drag
        // works on final geometry.
        QVERIFY(widget);
        QVERIFY(clock_->runUntil([&] { return widget->isVisible(); }));
        LayoutCheck::settle(widget->window());
    }

    // Flicks the page's body up until its end is in the window, then checks the layout there and
    // saves a picture.
    void pictureAtBottom(const char* name) {
        // Each flick drags the viewport up by half its height, at most 20 times, so a page that
        // never reaches its end fails the QVERIFY2 instead of looping. With a 700-pixel viewport
        // each flick asks for 350 pixels. The layout faults are then checked at the bottom, and
        // the picture is saved as e.g. touch_road_360x800_01_step_one.png.
        QWidget* window = platform::AppHost::window();
        LayoutCheck::settle(window);
        if (QScrollArea* body = bodyOf(module_->top())) {
            QWidget* content = body->widget();
            for (int flick = 0; flick < 20 && bottomInWindow(content) > bottomInWindow(body);
                 ++flick) {
                TouchInput::drag(body->viewport(), QPoint(0, -body->viewport()->height() / 2));
            }
            QVERIFY2(bottomInWindow(content) <= bottomInWindow(body),
                     qPrintable(module_->top()->objectName() +
                                " does not scroll to its end under a finger"));
        }
        const QString file = QStringLiteral("touch_road_%1_%2.png").arg(size_, name);
        QVERIFY_LAYOUT(LayoutCheck::faults(window));
        module_->saveScreenshot(file);
    }

    static QList<EKycAccountListButton*> rows(EKycStepTwo* page) {
        // Returns every account button under the list, in findChildren order.
        return page->accountList()->findChildren<EKycAccountListButton*>();
    }

    // Set by each data row and used only in screenshot names.
    QString size_;
    // All four are rebuilt by init for every data row.
    std::unique_ptr<RoadCameras> cameras_;
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ModuleHarness> module_;
    std::unique_ptr<platform::RecordingUrlOpener> opener_;
};

QTEST_MAIN(TouchRoadTest)
#include "touch_road_test.moc"
