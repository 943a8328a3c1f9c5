/*
 * Runs each customer-started call of the onboarding pages against six kinds of network failure,
 * one data row per kind from failures(). For each call, breakCall makes the fake service, or the
 * address the client uses, fail one way. The test then clicks the page's control and checks the
 * single toast, the busy state of holder and button, the navigator stack and the counters.
 * repair() then restores the service and the same control is clicked again to show the page still
 * works. Each row gets a new manual clock and a module harness with a customer already registered;
 * cleanup restores the time-outs and checks that the redirect target never received a request.
 */
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/navigator.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;
using json = nlohmann::json;

// Every call the customer starts, failing in each way the network can fail it, driven through the
// pages against the fake service: one toast, the busy state over, no page opened, and nothing the
// customer had (counters, results) used up, except by a request for a code that got no answer in
// time, which may have sent one. Afterwards the page still works.

namespace {

// Toast texts carry a colour prefix; the no-answer text is used only for time-outs, as toastOf
// shows.
const QString kRetry = QStringLiteral("red: Có lỗi xảy ra, vui lòng thử lại sau");
const QString kNoAnswer = QStringLiteral("red: Hệ thống chưa phản hồi, vui lòng thử lại sau");
const QString kClientError = QStringLiteral("red: Đã có lỗi xảy ra vui lòng thử lại sau");

// A 502 answer whose HTML body cannot be read as JSON.
const QByteArray kGatewayPage =
    "<html><head><title>502 Bad Gateway</title></head>"
    "<body><h1>502 Bad Gateway</h1><hr><center>nginx</center></body></html>";
// Reads as JSON, but not as any record: a status that is not text, data that is not an object.
const QByteArray kWrongShape =
    R"({"status":true,"code":"LEAD-01","message":"ok","path":"/","data":[1,2]})";

// The answers this file scripts come with the code of a known customer.
QByteArray success(const json& data = json()) {
    // With no argument, the envelope's data is a null json; the code is always LEAD-01.
    return envelope("SUCCESS", data, "LEAD-01", {.message = "", .path = "/"});
}

// Carries a new session, S-2, so the tests can tell a fresh registration from the S-1 that
// otpResend expects to survive a failure.
QByteArray registrationAnswer() {
    return success({{"sessionToConfirmed", "S-2"}, {"phoneT24", "0912345678"}});
}

// Two numbers under vip3 and one under vip7, three accounts in all for the holder's list.
QByteArray searchResults() {
    const auto item = [](const char* account) {
        return json{{"account", account},   {"onlineFeeAmount", "0"}, {"offlineFeeAmount", "0"},
                    {"feeCurrency", "VND"}, {"vatAmount", 0.0},       {"vipCode", "V"}};
    };
    return success({{"vip3", json::array({item("686"), item("6868")})},
                    {"vip7", json::array({item("1234567")})}});
}

platform::RgbImage cardPicture() {
    platform::RgbImage image(40, 25);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, platform::RgbImage::pack(200, 90, 30));
        }
    }
    return image;
}

}  // namespace

class ServiceFailuresTest : public QObject {
    Q_OBJECT

private slots:
    // The clock is created first, and both are rebuilt for every row, so no row sees another row's
    // elapsed time or scripted answers.
    void init() {
        clock_ = std::make_unique<ManualClock>();
        module_ = std::make_unique<ModuleHarness>();
        // Leaves a customer already registered; otpResend expects its session to be S-1.
        module_->registerCustomer();
    }

    void cleanup() {
        // No row may ever reach the redirect target, whatever its failure.
        QVERIFY(elsewhere_.requests().isEmpty());
        module_.reset();
        clock_.reset();
        // The time-out row lowers both limits to 300 ms and repair restores only the request
        // limit, so both go back to their defaults here.
        EKycConfig::setRequestTimeoutMs(30000);
        EKycConfig::setUploadTimeoutMs(120000);
    }

    // The same six failure rows as every other test that has no data of its own.
    void registration_data() { failureKinds(); }

    void registration() {
        QFETCH(QString, failure);
        auto* page = qobject_cast<EKycStepOne*>(module_->top());
        QTest::keyClicks(page->phoneField()->field(), "0912345678");
        QTest::keyClicks(page->idNumberField()->field(), "001234567890");
        breakCall(failure, kRegister);
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);

        // Exactly one toast, chosen by toastOf, and the busy state must clear on both the holder
        // and the button.
        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        QTRY_VERIFY(!module_->scope()->read<EKycStepOneNotifier>()->isLoading());
        QTRY_VERIFY(!page->continueButton()->isLoading());
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        // No token was stored and no resend was counted.
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"), std::nullopt);
        QCOMPARE(otpHolder()->resendOtpCount(), 0);
        QVERIFY(elsewhere_.requests().isEmpty());

        // The same page, clicked again after repair, reaches the OTP page.
        repair(kRegister, registrationAnswer());
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        // A registration that got no answer in time may have sent a code: it used up the run's
        // free one, and the next counts as a resend.
        QCOMPARE(otpHolder()->resendOtpCount(), failure == "time-out" ? 1 : 0);
    }

    void otpResend_data() { failureKinds(); }

    void otpResend() {
        QFETCH(QString, failure);
        auto* otp = openOtp();
        // Moves the manual clock 181 seconds so the code reads as expired and the resend button
        // applies.
        clock_->advance(181 * 1000);
        QVERIFY(otp->isExpired());
        breakCall(failure, kRegister);
        QTest::mouseClick(otp->resendButton(), Qt::LeftButton);

        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        // With no connection the request never reaches this service; every other failure means one
        // request received.
        QTRY_COMPARE(module_->service().requestsTo(kRegister).size(),
                     failure == "no connection" ? 0 : 1);
        // No code is known to have gone out: the code stays expired, and the resend is not used
        // up unless the request got no answer in time, and may have sent one.
        const int counted = failure == "time-out" ? 1 : 0;
        QTRY_COMPARE(otpHolder()->resendOtpCount(), counted);
        QVERIFY(otp->isExpired());
        QCOMPARE(otp->countdown(), 0);
        // A failed resend keeps the session from registration, S-1.
        QCOMPARE(stepOneHolder()->sessionToConfirmed(), QStringLiteral("S-1"));
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));

        repair(kRegister, registrationAnswer());
        QTest::mouseClick(otp->resendButton(), Qt::LeftButton);
        // A successful resend restarts the countdown at full length and replaces the session with
        // S-2 from registrationAnswer().
        QTRY_COMPARE(otp->countdown(), EKycOtp::kCountdownSeconds);
        QVERIFY(!otp->isExpired());
        QCOMPARE(otpHolder()->resendOtpCount(), counted + 1);
        QCOMPARE(stepOneHolder()->sessionToConfirmed(), QStringLiteral("S-2"));
    }

    // A code the service never judged is not a wrong one, and stays typed; a signing confirmation
    // that got no answer says so, and nothing more. The page can confirm again.
    void otpConfirmation_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("type");
        // Each failure is tried with both confirmation types, so there are twice as many rows.
        for (const auto& [name, failure] : failures()) {
            QTest::newRow(qPrintable(name + ", step one")) << failure << "OTP_STEP_ONE";
            QTest::newRow(qPrintable(name + ", signing")) << failure << "OTP_STEP_FOUR";
        }
    }

    void otpConfirmation() {
        QFETCH(QString, failure);
        QFETCH(QString, type);
        const bool signing = type == "OTP_STEP_FOUR";
        auto* otp = openOtp(type);
        // The code is typed before the call is broken, so the test can check it is still there
        // after the failure.
        typeCode(otp, "123456");
        // The signing type confirms at kConfirmFour, step one's type at kConfirmOne.
        const QString target = signing ? kConfirmFour : kConfirmOne;
        breakCall(failure, target);
        QTest::mouseClick(otp->continueButton(), Qt::LeftButton);

        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        QTRY_VERIFY(!otpHolder()->isLoading());
        QTRY_VERIFY(!otp->continueButton()->isLoading());
        // A code the service never judged is not counted as wrong.
        QCOMPARE(otpHolder()->wrongOtpCount(), 0);
        QCOMPARE(otpHolder()->otp(), QStringLiteral("123456"));
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"), std::nullopt);

        // One answer serves both paths; the test expects step one's confirmation to lead to step
        // three and signing's to the success page.
        repair(target,
               success({{"jwt", "tok-9"}, {"lastStep", "2"}, {"accountNumber", "1900123456"}}));
        QTest::mouseClick(otp->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(),
                     signing ? QStringLiteral("EKycSuccess") : QStringLiteral("EKycStepThree"));
    }

    void specialNumberSearch_data() { failureKinds(); }

    void specialNumberSearch() {
        QFETCH(QString, failure);
        auto* page = openStepTwo();
        // The first search runs against a working service, to fill the list before the failure.
        module_->service().script(kSearch, 200, searchResults());
        searchEnding(page, "686");
        // Three numbers in all across vip3 and vip7.
        QTRY_COMPARE(stepTwoHolder()->accountList().size(), 3);
        const auto rowsBefore = accounts();
        QCOMPARE(rowsBefore.size(), 3);

        breakCall(failure, kSearch);
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        QTRY_VERIFY(!stepTwoHolder()->isLoading());
        QTRY_VERIFY(!page->mainButton()->isLoading());
        // The numbers found before are still there to choose from.
        QCOMPARE(accounts(), rowsBefore);
        // The three numbers come in two groups, and both the holder and the page still show two
        // buttons.
        QCOMPARE(stepTwoHolder()->selectButtons().size(), 2);
        QCOMPARE(page->accountList()->findChildren<EKycAccountListButton*>().size(), 2);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
    }

    void specialNumberSelection_data() { failureKinds(); }

    void specialNumberSelection() {
        QFETCH(QString, failure);
        auto* page = openStepTwo();
        module_->service().script(kSearch, 200, searchResults());
        searchEnding(page, "686");
        QTRY_COMPARE(page->accountList()->findChildren<EKycAccountListButton*>().size(), 2);

        // Only selection is broken; the list came from a working search.
        breakCall(failure, kSelect);
        QTest::mouseClick(page->accountList()->findChildren<EKycAccountListButton*>().first(),
                          Qt::LeftButton);
        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        // The number being selected goes back to an empty string after the failure.
        QTRY_COMPARE(stepTwoHolder()->selectingAccountNumber(), QString());
        // Every row ends up not busy and enabled, so the customer can choose again.
        for (auto* row : page->accountList()->findChildren<EKycAccountListButton*>()) {
            QTRY_VERIFY(!row->isBusy());
            QVERIFY(row->isEnabled());
        }
        QCOMPARE(stepTwoHolder()->accountList().size(), 3);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
    }

    void cardUpload_data() { failureKinds(); }

    void cardUpload() {
        QFETCH(QString, failure);
        auto* holder = module_->scope()->read<EKycStepThreeNotifier>();
        breakCall(failure, kFront);
        // Called on the holder directly, without a camera page.
        auto upload = holder->uploadImageFront(module_->top()->context(), cardPicture());

        // The client shows the error status of an upload itself.
        const QString toast = failure == "HTML 502" ? kClientError : toastOf(failure);
        QTRY_COMPARE(module_->toastTexts(), QStringList{toast});
        QTRY_VERIFY(!holder->isLoading());
        QVERIFY(!holder->hasCapturedFrontImage());
        // No review page is pushed on failure.
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
    }

    void additionalInformationLoad_data() { failureKinds(); }

    void additionalInformationLoad() {
        QFETCH(QString, failure);
        breakCall(failure, kLeadInfo);
        // Pushing the 4.1 page starts the lead-info load by itself; the test makes no other call.
        module_->navigator()->push(new EKycStepFourPointOne());

        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        // Waiting 50 ms and checking again shows the failure raised no second toast.
        QTest::qWait(50);
        QCOMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        // The holder does not treat the failed load as loaded.
        QVERIFY(!module_->scope()->read<EKycStepFourNotifier>()->isLeadInfoLoaded());
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourPointOne"}));
    }

    void signingCodeRequest_data() { failureKinds(); }

    void signingCodeRequest() {
        QFETCH(QString, failure);
        auto* confirm = new EKycStepFourConfirm();
        module_->navigator()->push(confirm);
        // Lets the push take effect before the call is broken and the button clicked.
        QCoreApplication::processEvents();
        breakCall(failure, kRegisterOtp);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);

        QTRY_COMPARE(module_->toastTexts(), QStringList{toastOf(failure)});
        QTRY_VERIFY(!module_->scope()->read<EKycStepFourNotifier>()->isRegisteringOtp());
        QTRY_VERIFY(!confirm->confirmButton()->isLoading());
        // Still two pages, with the confirmation page on top by its object name.
        QCOMPARE(module_->stack().size(), 2);
        QCOMPARE(module_->stack().last(), confirm->objectName());

        repair(kRegisterOtp, success());
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycOtp"));
    }

private:
    // Each way a call can fail: its row name and its name in breakCall.
    static QList<QPair<QString, QString>> failures() {
        // The row names and breakCall keys match except in the last three rows.
        return {{"no connection", "no connection"},
                {"time-out", "time-out"},
                {"HTML 502", "HTML 502"},
                {"JSON of the wrong shape", "wrong shape"},
                {"redirect to another host", "redirect"},
                {"endless answer", "endless"}};
    }

    // Adds the single failure column and one row per kind; each _data slot calls it.
    static void failureKinds() {
        QTest::addColumn<QString>("failure");
        for (const auto& [name, failure] : failures()) {
            QTest::newRow(qPrintable(name)) << failure;
        }
    }

    // The toast the customer sees for a failure the client has not shown.
    static QString toastOf(const QString& failure) {
        // Time-outs get the no-answer text; every other failure gets the generic retry text.
        return failure == "time-out" ? kNoAnswer : kRetry;
    }

    // The call to target fails the given way from now on.
    void breakCall(const QString& failure, const QString& target) {
        FakeOnboardingService& service = module_->service();
        // A 307 redirect to the elsewhere_ service, which cleanup checks was never contacted.
        if (failure == "redirect") {
            FakeOnboardingService::Answer moved{307, success()};
            moved.headers = {
                {"Location",
                 QStringLiteral("http://localhost:%1/x").arg(elsewhere_.port()).toUtf8()}};
            service.script(target, moved);
        } else if (failure == "endless") {
            // An answer that starts as JSON and keeps streaming chunked bytes without ever
            // finishing.
            FakeOnboardingService::Answer endless{200, "{\"status\":\"SUCCESS\","};
            endless.streamedBytes = FakeOnboardingService::Answer::kEndless;
            endless.framing = FakeOnboardingService::Answer::Framing::Chunked;
            service.script(target, endless);
        } else if (failure == "no connection") {
            // A service stopped at once leaves a base URL that nothing answers; it stays
            // configured after this object is gone, until repair sets the real one again.
            FakeOnboardingService gone;
            gone.stop();
            EKycConfig::setBaseUrl(gone.baseUrl());
        } else if (failure == "time-out") {
            // Lowered so that the 60-second stall below trips the client's limit quickly.
            EKycConfig::setRequestTimeoutMs(300);
            EKycConfig::setUploadTimeoutMs(300);
            // Stalls far beyond the time-out; released when the service stops.
            service.script(target, 200, registrationAnswer(), 60000);
        } else if (failure == "HTML 502") {
            // A 502 whose HTML page is sent as text/html.
            service.script(target, {502, kGatewayPage, "text/html"});
        } else {
            // Only the wrong-shape row reaches here: status 200 with valid JSON of the wrong form.
            service.script(target, 200, kWrongShape);
        }
    }

    // The service answers target again.
    void repair(const QString& target, const QByteArray& answer) {
        // Undoes the no-connection row's address and the time-out row's request limit before
        // scripting the answer.
        EKycConfig::setBaseUrl(module_->service().baseUrl());
        EKycConfig::setRequestTimeoutMs(30000);
        module_->service().script(target, 200, answer);
    }

    EKycOtp* openOtp(const QString& type = QStringLiteral("OTP_STEP_ONE")) {
        auto* otp = new EKycOtp(type, QStringLiteral("LEAD-01"));
        module_->navigator()->push(otp);
        // Lets events run so the pushed page is shown before the test uses it.
        QCoreApplication::processEvents();
        return otp;
    }

    static void typeCode(EKycOtp* otp, const QString& code) {
        otp->boxes()->box(0)->setFocus();
        for (int i = 0; i < code.size(); ++i) {
            // Each digit goes straight into its own box, not through focus.
            QTest::keyClicks(otp->boxes()->box(i), code.mid(i, 1));
        }
        QTRY_VERIFY(otp->continueButton()->isEnabled());
    }

    EKycStepTwo* openStepTwo() {
        auto* page = new EKycStepTwo(QString());
        module_->navigator()->push(page);
        QCoreApplication::processEvents();
        return page;
    }

    static void searchEnding(EKycStepTwo* page, const QString& ending) {
        QTest::mouseClick(page->tailField(), Qt::LeftButton);
        // Waits for focus so the typed ending lands in the field.
        QTRY_VERIFY(page->tailField()->hasFocus());
        QTest::keyClicks(page->tailField(), ending);
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
    }

    // Account numbers from the holder's list, in order, so the list can be compared before and
    // after a failure.
    QStringList accounts() const {
        QStringList numbers;
        for (const auto& row : stepTwoHolder()->accountList()) {
            numbers << row.accountNumber;
        }
        return numbers;
    }

    // Holders are read through the scope each time, which returns the same instance while the
    // module lives.
    EKycOTPNotifier* otpHolder() const { return module_->scope()->read<EKycOTPNotifier>(); }
    EKycStepOneNotifier* stepOneHolder() const {
        return module_->scope()->read<EKycStepOneNotifier>();
    }
    EKycStepTwoNotifier* stepTwoHolder() const {
        return module_->scope()->read<EKycStepTwoNotifier>();
    }

    // Created before the module in init and destroyed after it in cleanup.
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ModuleHarness> module_;
    // Where the service redirects to: it must never hear of the customer.
    FakeOnboardingService elsewhere_;
};

QTEST_MAIN(ServiceFailuresTest)
#include "service_failures_test.moc"
