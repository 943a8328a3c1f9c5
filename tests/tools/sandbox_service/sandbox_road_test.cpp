/*
 * Drives the whole account-opening module through every page against a local HTTP sandbox and
 * checks what the pages show and what each request sent. Each test run builds a fresh sandbox,
 * manual clock and module harness, and points the module's base URL at the sandbox before any page
 * makes a request. The single test slot calls the steps in page order, and each step leaves the
 * module on the page the next step expects. Waits go through the manual clock's runUntil, and a
 * picture is saved at each page.
 */
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <mutex>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/ekyc_contract.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/step_four/step_four_fixture.h"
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
#include "ekyc/success/label_links.h"
#include "ekyc/utils/ekyc_config.h"
#include "local_http_server.h"
#include "platform/camera/synthetic_camera_controller.h"
#include "platform/ui/navigator.h"
#include "sandbox_onboarding.h"
#include "support/layout_check.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/road_cameras.h"
#include "support/web_engine_setup.h"

using namespace ekyc;
using platform::SyntheticCameraController;

namespace {

const QString kPhone = QStringLiteral("0912345678");
const QString kIdNumber = QStringLiteral("001090012345");

// The sandbox's answers on a real server, with every request it answered.
class Sandbox {
public:
    Sandbox()
        : server_([this](const LocalHttpServer::Request& request) {
              std::lock_guard lock(mutex_);
              received_.append(request);
              return onboarding_.answer(request);
          }) {}

    QString baseUrl() const { return server_.baseUrl(); }

    // Scans from the newest request backwards and takes the first whose path without its query
    // ends with the given suffix, so a repeated call yields its latest body. If nothing matches it
    // returns an empty object, and a body that is not JSON makes nlohmann::json::parse throw.
    nlohmann::json lastBody(const QString& path) {
        std::lock_guard lock(mutex_);
        for (auto request = received_.crbegin(); request != received_.crend(); ++request) {
            if (request->path().endsWith(path)) {
                return nlohmann::json::parse(request->body.toStdString());
            }
        }
        return nlohmann::json::object();
    }

    // Returns a copy taken under the lock, so callers can iterate it while the server keeps adding
    // lines.
    QStringList log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    std::mutex mutex_;
    QList<LocalHttpServer::Request> received_;
    QStringList log_;
    // The onboarding answers through the sandbox's state and reports one line per answered request
    // into log_.
    SandboxOnboarding onboarding_{QString(), [this](const QString& line) { log_ << line; }};
    LocalHttpServer server_;
};

// A value of a request body as text: strings as they are, anything else as JSON.
QString sentValue(const nlohmann::json& body, const char* key) {
    // A missing key becomes JSON null and is returned as the text "null". A boolean true becomes
    // "true", so the tests compare flags as strings; a string value "868" comes back as 868
    // without quotes.
    const auto& value = body.contains(key) ? body.at(key) : nlohmann::json();
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

}  // namespace

// A customer opens an account from the first page to the last against the sandbox's answers,
// through both OTPs, a special number, both card sides and the face video, 4.1, 4.2 with a card
// picked up at a branch, the confirmation with the contract, and the signing OTP. A picture of
// every page is saved as sandbox_road_*.png.
class SandboxRoadTest : public QObject {
    Q_OBJECT

private slots:
    // Creates a fresh set of helpers for each test run. The base URL is set once the sandbox
    // listens and before the module sends its first request.
    void init() {
        QVERIFY(kWebEngineReady);
        cameras_ = std::make_unique<RoadCameras>();
        sandbox_ = std::make_unique<Sandbox>();
        clock_ = std::make_unique<ManualClock>();
        module_ = std::make_unique<ModuleHarness>();
        EKycConfig::setBaseUrl(sandbox_->baseUrl());
        QApplication::setActiveWindow(module_->top()->window());
    }

    // Releases the helpers in the reverse order of init, so the module harness is gone before the
    // clock, the sandbox server and the cameras.
    void cleanup() {
        module_.reset();
        clock_.reset();
        sandbox_.reset();
        cameras_.reset();
    }

    // A failed QVERIFY only returns from the helper it sits in, so each step is followed by a
    // check that stops the chain before the next step works on the wrong page.
    void fromRegistrationToTheOpenedAccount() {
        registerWithBothCodes();
        if (QTest::currentTestFailed()) {
            return;
        }
        chooseASpecialNumber();
        if (QTest::currentTestFailed()) {
            return;
        }
        captureCardAndFace();
        if (QTest::currentTestFailed()) {
            return;
        }
        giveAdditionalInformation();
        if (QTest::currentTestFailed()) {
            return;
        }
        chooseServicesWithBranchPickUp();
        if (QTest::currentTestFailed()) {
            return;
        }
        confirmReadTheContractAndSign();
    }

private:
    void registerWithBothCodes() {
        auto* stepOne = qobject_cast<EKycStepOne*>(module_->top());
        QVERIFY(stepOne);
        QTest::keyClicks(stepOne->phoneField()->field(), kPhone);
        QTest::keyClicks(stepOne->idNumberField()->field(), kIdNumber);
        picture("01_step_one");
        QTest::mouseClick(stepOne->continueButton(), Qt::LeftButton);
        // The continue press only starts a request; the clock is run until the OTP page tops the
        // stack.
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycOtp"; }));

        // The sandbox refuses this first code with a red toast and the OTP page stays on top, as
        // checked below. The second code is accepted and moves to step two.
        typeOtp("111111");
        picture("02_otp");
        QTest::mouseClick(otp()->continueButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return !module_->toastTexts().isEmpty(); }));
        QCOMPARE(module_->toastTexts().last(), "red: Mã OTP không chính xác, vui lòng thử lại");
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycOtp"));
        picture("03_otp_refused");
        // The toast goes before the next pictures.
        clock_->advance(6000);

        typeOtp("123456");
        QTest::mouseClick(otp()->continueButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepTwo"; }));
    }

    void chooseASpecialNumber() {
        auto* page = qobject_cast<EKycStepTwo*>(module_->top());
        QVERIFY(clock_->runUntil([&] { return page->isVisible(); }));
        QTest::mouseClick(page->tailField(), Qt::LeftButton);
        // Typing the tail 68 and pressing the main button makes the sandbox offer three numbers,
        // which appear as three row buttons in the account list.
        QTest::keyClicks(page->tailField(), "68");
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return rowButtons(page).size() == 3; }));
        scrollTo(page, rowButtons(page).last());
        picture("04_step_two_numbers");
        // The first number of the shortest length: "868".
        QTest::mouseClick(rowButtons(page).first(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepThree"; }));
        // The chosen number has to reach the sandbox in the select call's accountNumber field.
        QCOMPARE(sentValue(sandbox_->lastBody("select/special-account"), "accountNumber"),
                 QStringLiteral("868"));
    }

    void captureCardAndFace() {
        auto* intro = qobject_cast<EKycStepThree*>(module_->top());
        picture("05_step_three");
        QTest::mouseClick(intro->startButton(), Qt::LeftButton);
        auto* front = qobject_cast<EKycStepThreeCardCamera*>(module_->top());
        QVERIFY(front);
        waitForFrames(front);
        picture("06_front_camera");
        QTest::mouseClick(front->captureButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil(
            [&] { return module_->stack().last() == "EKycStepThreeFrontCameraReview"; }));
        picture("07_front_review");
        QTest::mouseClick(review()->continueButton(), Qt::LeftButton);

        // The card colour of the road cameras is changed before the back side is captured, so the
        // back camera shows a different card from the front.
        cameras_->card = Qt::green;
        auto* back = qobject_cast<EKycStepThreeCardCamera*>(module_->top());
        // The back side reuses the card camera page type and is told apart only by its object
        // name.
        QCOMPARE(back->objectName(), QStringLiteral("EKycStepThreeBackCamera"));
        waitForFrames(back);
        picture("08_back_camera");
        QTest::mouseClick(back->captureButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil(
            [&] { return module_->stack().last() == "EKycStepThreeBackCameraReview"; }));
        picture("09_back_review");
        QTest::mouseClick(review()->continueButton(), Qt::LeftButton);

        auto* instruction = qobject_cast<EKycStepThreeLivenessInstruction*>(module_->top());
        QVERIFY(instruction);
        picture("10_liveness_instruction");
        QTest::mouseClick(instruction->startButton(), Qt::LeftButton);
        auto* liveness = qobject_cast<EKycStepThreeLiveness*>(module_->top());
        QVERIFY(liveness);
        // The liveness notifier comes from the module scope. Recording can start only once the
        // camera is initialized and the notifier reports kReady.
        auto* holder = module_->scope()->read<EKycStepThreeLivenessNotifier>();
        QVERIFY(clock_->runUntil([&] {
            return liveness->isCameraInitialized() &&
                   holder->saptureButtonState() == EKycStepThreeLivenessNotifier::kReady;
        }));
        picture("11_liveness_ready");
        QTest::mouseClick(liveness->recordButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] {
            return holder->saptureButtonState() == EKycStepThreeLivenessNotifier::kRecording;
        }));
        // Recording, uploading and the move to 4.1 take longer than the default wait, so this wait
        // gets 30000 ms.
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepFourPointOne"; },
                                 30000));
        // The first nine stack entries must show every page of steps one to three in the order
        // they were visited.
        QCOMPARE(module_->stack().mid(0, 9),
                 (QStringList{"EKycStepOne", "EKycStepTwo", "EKycStepThree",
                              "EKycStepThreeFrontCamera", "EKycStepThreeFrontCameraReview",
                              "EKycStepThreeBackCamera", "EKycStepThreeBackCameraReview",
                              "EKycStepThreeLivenessInstruction", "EKycStepThreeLiveness"}));
    }

    void giveAdditionalInformation() {
        auto* page = qobject_cast<EKycStepFourPointOne*>(module_->top());
        // The permanent address widget becomes an EKycChooseAddress only after the page has
        // loaded, so the test waits for the cast to succeed before reading it.
        QVERIFY(clock_->runUntil(
            [&] { return qobject_cast<EKycChooseAddress*>(page->permanentAddress()) != nullptr; }));
        // The address the service read from the card is offered.
        auto* permanent = qobject_cast<EKycChooseAddress*>(page->permanentAddress());
        QCOMPARE(permanent->provinceBox()->text(), QStringLiteral("Thành phố Hà Nội"));
        QCOMPARE(permanent->wardBox()->text(), QStringLiteral("Phường Trúc Bạch"));
        picture("12_four_point_one");
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return pageTwo() != nullptr; }));
        // The ward chosen by default must be sent as residentialWardCode in the
        // additional-information call.
        QCOMPARE(sentValue(sandbox_->lastBody("additional/information"), "residentialWardCode"),
                 QStringLiteral("00004"));
    }

    void chooseServicesWithBranchPickUp() {
        EKycStepFourPointTwo* page = pageTwo();
        auto* holder = module_->scope()->read<EKycStepFourNotifier>();
        // The page is filled only once the notifier holds both cards from the sandbox and the
        // page's base URL has loaded.
        QVERIFY(clock_->runUntil(
            [&] { return holder->listCards().size() == 2 && page->isBaseUrlLoaded(); }));
        step_four::tapOption(page->cardQuestion(), "Có");
        QVERIFY(clock_->runUntil([&] { return page->multipleCards() != nullptr; }));
        // Clicks the second card block at a point near its top left corner rather than at its
        // centre.
        QTest::mouseClick(page->multipleCards()->block(1), Qt::LeftButton, {}, QPoint(30, 5));
        // The card pictures come from the sandbox.
        QTest::qWait(500);
        scrollTo(page, page->multipleCards());
        picture("13_four_point_two_cards");

        QTest::keyClicks(page->emailField()->field(), "an.nguyen@kestal.vn");
        step_four::tapOption(page->virtualCard()->virtualCardQuestion(), "Có");
        QTest::keyClicks(page->virtualCard()->answerField()->field(), "Hoa sen");
        // Choosing pick-up at a branch replaces home delivery with a branch chooser. The province,
        // district and branch boxes are then filled in that order, because each box depends on the
        // one before it.
        step_four::tapOption(page->deliveryChoice(), "Tại chi nhánh");
        QVERIFY(clock_->runUntil([&] { return page->deliveryBranch() != nullptr; }));
        EKycChooseBranch* branch = page->deliveryBranch();
        step_four::choose(*module_, branch->provinceBox(), "Thành phố Hà Nội");
        step_four::choose(*module_, branch->districtBox(), "Quận Hoàn Kiếm");
        step_four::choose(*module_, branch->branchBox(), "Kestal Hoàn Kiếm");
        scrollTo(page, page->deliveryBranch());
        picture("14_four_point_two_branch");

        QTest::keyClicks(page->referrerField()->field(), "KT1234");
        // Typing the referrer code makes the page look up the referrer and show the name, so the
        // test waits for it.
        QVERIFY(clock_->runUntil(
            [&] { return page->shownReferrerName().contains("Trần Thị Bích Ngọc"); }));
        scrollTo(page, page->referrerField());
        picture("15_four_point_two_referrer");
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepFourConfirm"; }));

        // Checks that the choices made on 4.2 were all sent in the submit body: the card
        // registration, branch pick-up instead of home delivery, the branch code, the referrer
        // code, the email and the virtual card answer.
        const nlohmann::json sent = sandbox_->lastBody("stepFourSubmit");
        QCOMPARE(sentValue(sent, "isRegisterCard"), QStringLiteral("true"));
        QCOMPARE(sentValue(sent, "cardRegister"), QStringLiteral("VELOR_PLATINUM"));
        QCOMPARE(sentValue(sent, "isReceiveAtHome"), QStringLiteral("false"));
        QCOMPARE(sentValue(sent, "receiveCardBranchCode"), QStringLiteral("KT102"));
        QCOMPARE(sentValue(sent, "daoCode"), QStringLiteral("KT1234"));
        QCOMPARE(sentValue(sent, "emailRegisterTiv"), QStringLiteral("an.nguyen@kestal.vn"));
        QCOMPARE(sentValue(sent, "answerQuestion"), QStringLiteral("Hoa sen"));
    }

    void confirmReadTheContractAndSign() {
        auto* confirm = qobject_cast<EKycStepFourConfirm*>(module_->top());
        QVERIFY(confirm);
        picture("16_confirmation");
        // The fourth paragraph of the confirmation holds the contract link. Clicking at the
        // position of the link text opens the contract page.
        QLabel* contractLine = confirm->paragraphs().at(3);
        QTest::mouseClick(contractLine, Qt::LeftButton, {},
                          pointOfText(contractLine, " Giấy đăng ký kiêm hợp đồng"));
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycContract"; }));
        auto* contract = qobject_cast<EKycContract*>(module_->top());
        QVERIFY(clock_->runUntil([&] { return contract->webView() != nullptr; }));
        // The web view needs real time to render the contract before the picture is taken.
        QTest::qWait(1500);
        picture("17_contract");
        QTest::mouseClick(contract->agreeButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycStepFourConfirm"; }));

        // Confirming opens the OTP page again, this time of type OTP_STEP_FOUR for signing, and a
        // correct code leads to the success page.
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycOtp"; }));
        QCOMPARE(otp()->type(), QStringLiteral("OTP_STEP_FOUR"));
        typeOtp("123456");
        picture("18_signing_otp");
        QTest::mouseClick(otp()->continueButton(), Qt::LeftButton);
        QVERIFY(clock_->runUntil([&] { return module_->stack().last() == "EKycSuccess"; }));

        auto* success = qobject_cast<EKycSuccess*>(module_->top());
        // The success data must carry the special number chosen on step two and the login name
        // taken from the phone number typed on step one.
        const auto& finish = success->finish().data;
        QCOMPARE(finish.accountNumber, QStringLiteral("868"));
        QCOMPARE(finish.fullName, QStringLiteral("NGUYỄN VĂN AN"));
        QCOMPARE(finish.cardName, QStringLiteral("Thẻ ghi nợ Kestal Velor Platinum"));
        QCOMPARE(finish.addressBranch,
                 QStringLiteral("10 Tràng Tiền, Phường Tràng Tiền, Quận Hoàn Kiếm, Hà Nội"));
        QCOMPARE(finish.razUserName, kPhone);
        // The real-time wait gives the success page time to settle before the last picture.
        QTest::qWait(300);
        picture("19_success");

        // Every endpoint of the module was called and answered with 200.
        QSet<QString> called;
        // Each log line must contain " -> 200 ". The path is the second space-separated field with
        // its query removed and every double slash collapsed. For example, "GET /user-api//x?a=1
        // -> 200 ..." gives "/user-api/x".
        for (const QString& line : sandbox_->log()) {
            // The contract's web view asks for a site icon the service does not have.
            if (line.startsWith("GET /favicon.ico ")) {
                continue;
            }
            QVERIFY2(line.contains(" -> 200 "), qPrintable(line));
            called << line.section(' ', 1, 1).section('?', 0, 0).replace("//", "/");
        }
        const QString lead = QStringLiteral("/user-api/lead-auth/");
        // The sets are compared for equality, so the run must reach exactly these 17 paths, no
        // fewer and no more. The public and private confirmOTP paths count separately.
        QSet<QString> expected{"/user-api/static/province/find-all", "/contract"};
        for (const char* call :
             {"public/api/register", "public/api/confirmOTP", "public/api/card/images",
              "private/api/search/special-account", "private/api/select/special-account",
              "private/api/pid/front", "private/api/pid/back", "private/api/pid/liveness",
              "private/api/leadInfo", "private/api/cardInfo", "private/api/daoInfo",
              "private/api/additional/information", "private/api/stepFourSubmit",
              "private/api/registerOTP", "private/api/confirmOTP"}) {
            expected << lead + QLatin1String(call);
        }
        QCOMPARE(called, expected);
    }

    // Counts the frames already shown, then waits until the camera is initialized, the card
    // liveness interpreter is loaded and more than two further frames have been shown. With 4
    // frames before, it waits for the count to reach 7.
    void waitForFrames(EKycStepThreeCardCamera* page) {
        auto* camera = static_cast<SyntheticCameraController*>(page->controller());
        const int before = camera ? camera->framesShown() : 0;
        QVERIFY(clock_->runUntil([&] {
            return page->isCameraInitialized() &&
                   page->cardValidation()->cardLiveness().interpreter() &&
                   static_cast<SyntheticCameraController*>(page->controller())->framesShown() >
                       before + 2;
        }));
    }

    void typeOtp(const QString& code) {
        // Each digit is typed into whichever widget has focus, so this relies on the OTP boxes
        // moving focus to the next box after each digit.
        otp()->boxes()->box(0)->setFocus();
        for (const QChar digit : code) {
            QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        }
        // The continue button turns on only once the whole code is in, so the wait checks that
        // every digit was taken.
        QVERIFY(clock_->runUntil([&] { return otp()->continueButton()->isEnabled(); }));
    }

    // Scrolls every scroll area of the page that holds the widget so that it shows.
    static void scrollTo(QWidget* page, QWidget* widget) {
        // The short waits before and after let layout and painting settle, so the scroll positions
        // and the picture match what is shown on screen.
        QTest::qWait(50);
        for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
            if (area->widget() && area->widget()->isAncestorOf(widget)) {
                // The vertical margin of 120 keeps some of the content above and below the widget
                // in view.
                area->ensureWidgetVisible(widget, 0, 120);
            }
        }
        QTest::qWait(50);
    }

    EKycOtp* otp() const { return qobject_cast<EKycOtp*>(module_->top()); }

    EKycStepThreeCameraReview* review() const {
        return qobject_cast<EKycStepThreeCameraReview*>(module_->top());
    }

    EKycStepFourPointTwo* pageTwo() const {
        return qobject_cast<EKycStepFourPointTwo*>(module_->top());
    }

    static QList<EKycAccountListButton*> rowButtons(EKycStepTwo* page) {
        return page->accountList()->findChildren<EKycAccountListButton*>();
    }

    // Saves the current top of the module as sandbox_road_<name>.png and fails the test if the
    // layout check reports a problem.
    void picture(const QString& name) {
        QTest::qWait(50);
        QVERIFY_LAYOUT(
            module_->checkLayoutAndSave(QStringLiteral("sandbox_road_%1.png").arg(name)));
    }

    // Members are destroyed in reverse order of declaration, so module_ goes first, matching
    // cleanup().
    std::unique_ptr<RoadCameras> cameras_;
    std::unique_ptr<Sandbox> sandbox_;
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(SandboxRoadTest)
#include "sandbox_road_test.moc"
