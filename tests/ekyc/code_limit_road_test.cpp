/*
 * Drives the registration module through scripted paths of presses against a fake onboarding
 * service. It then checks three things: how many requests reached each service path, which toasts
 * were shown and which pages remain stacked. Each data row gives a path of named steps. The test
 * types a phone and ID number into step one, then hands each step to run. run presses the matching
 * button, first scripting a no-answer or refused reply if the step asks for one, and then waits
 * until the loading flags and the in-flight request count settle. A manual clock lets resend age
 * the OTP past its expiry without waiting. serve must run before the first press so that every
 * service path has an answer.
 */
#include <QPushButton>
#include <QTest>

#include "ekyc/apis/api_helper.h"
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
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/ui/navigator.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

// Every way the customer can make the bank send a code, repeated through the pages past the limit
// in both modes of the OTP page and mixed: the first registration and the first signing code of a
// run are free, three more codes of any kind go out, and from then on nothing is sent.

namespace {

// Toasts are compared as whole strings, colour prefix included. kLimit is what a stopped request
// shows, kNoAnswer follows a timed-out request, and kRefused follows a FAIL envelope carrying the
// same message words.
const QString kLimit =
    QStringLiteral("red: Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại.");
const QString kNoAnswer = QStringLiteral("red: Hệ thống chưa phản hồi, vui lòng thử lại sau");
const QString kRefused = QStringLiteral("red: Sai thông tin");

// A successful registration answer with a session to confirm and the customer's phone; it moves
// the flow on to the OTP page where "back" is pressed, and the given lead code goes into the
// envelope.
QByteArray registration(const QString& code) {
    return envelope("SUCCESS", {{"sessionToConfirmed", "S-2"}, {"phoneT24", "0912345678"}}, code);
}

}  // namespace

// Each data row gets a fresh clock and harness, so request counts, toasts and the page stack start
// empty per row.
class CodeLimitRoadTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        clock_ = std::make_unique<ManualClock>();
        module_ = std::make_unique<ModuleHarness>();
    }

    // The harness is destroyed before the clock. The timeout is also reset here because a row that
    // fails during a no-answer step returns before run can restore it.
    void cleanup() {
        module_.reset();
        clock_.reset();
        EKycConfig::setRequestTimeoutMs(30000);
    }

    // Steps: "continue" (step one's "Tiếp tục"), "new phone" ("Sử dụng SĐT mới" in the dialog of
    // an existing record), "back" ("Quay lại" on the OTP page), "resend" (once the code expired),
    // "code" (the step-one code confirmed; the application resumes at step two), "signing" (the
    // confirmation page opens, as page 4.2 opens it), "confirm" ("Xác nhận"). ", no answer": the
    // request gets no answer in time; ", refused": the service refuses it.
    void codesStopAtTheLimit_data() {
        QTest::addColumn<QString>("registrationCode");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("registrations");
        QTest::addColumn<int>("phoneChanges");
        QTest::addColumn<int>("signingCodes");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("stack");

        // Expected page stacks, bottom page first: step one alone, the confirmation page pushed
        // over step one, or step two between them once a code was confirmed.
        const QStringList stepOne{"EKycStepOne"};
        const QStringList confirmPage{"EKycStepOne", "EKycStepFourConfirm"};
        const QStringList roadToConfirm{"EKycStepOne", "EKycStepTwo", "EKycStepFourConfirm"};

        // The free registration plus three more make 4; the fifth and sixth presses of Tiếp tục
        // each produce only the limit toast.
        QTest::newRow("registration again")
            << "LEAD-01" << QStringList{"continue", "back",     "continue", "back",     "continue",
                                        "back",     "continue", "back",     "continue", "continue"}
            << 4 << 0 << 0 << QStringList{kLimit, kLimit} << stepOne;
        // One registration finds the existing record and three phone changes go out from its
        // dialog; the fourth change and the final continue are both stopped.
        QTest::newRow("phone change")
            << "LEAD-02" << QStringList{"continue",  "new phone", "new phone",
                                        "new phone", "new phone", "continue"}
            << 1 << 3 << 0 << QStringList{kLimit, kLimit} << stepOne;
        // Each resend is a registration request: 1 + 3 resends = 4, so the fourth resend and the
        // continue are stopped.
        QTest::newRow("resend at step one")
            << "LEAD-01"
            << QStringList{"continue", "resend", "resend", "resend", "resend", "continue"} << 4 << 0
            << 0 << QStringList{kLimit, kLimit} << stepOne;
        // The unanswered first request still uses up the free one: it and three more make 4, and
        // the continue after them is stopped.
        QTest::newRow("a registration without an answer uses the free one")
            << "LEAD-01" << QStringList{"continue, no answer",
                                        "continue",
                                        "back",
                                        "continue",
                                        "back",
                                        "continue",
                                        "back",
                                        "continue"}
            << 4 << 0 << 0 << QStringList{kNoAnswer, kLimit} << stepOne;
        // Refused requests don't count toward the limit: 2 refused + 1 free + 3 = 6 requests reach
        // the service before the last continue is stopped.
        QTest::newRow("registrations refused by the service use nothing")
            << "LEAD-01" << QStringList{"continue, refused", "continue, refused",
                                        "continue",          "back",
                                        "continue",          "back",
                                        "continue",          "back",
                                        "continue",          "back",
                                        "continue"}
            << 6 << 0 << 0 << QStringList{kRefused, kRefused, kRefused, kRefused, kLimit}
            << stepOne;

        // Signing codes follow the same rule: the first confirm is free, three more go out, and
        // the fifth confirm shows only the limit toast.
        QTest::newRow("Xác nhận again")
            << "LEAD-01" << QStringList{"signing", "confirm", "back",    "confirm", "back",
                                        "confirm", "back",    "confirm", "back",    "confirm"}
            << 0 << 0 << 4 << QStringList{kLimit} << confirmPage;
        QTest::newRow("signing codes refused by the service use nothing")
            << "LEAD-01"
            << QStringList{"signing",
                           "confirm, refused",
                           "confirm, refused",
                           "confirm",
                           "back",
                           "confirm",
                           "back",
                           "confirm",
                           "back",
                           "confirm",
                           "back",
                           "confirm"}
            << 0 << 0 << 6 << QStringList{kRefused, kRefused, kLimit} << confirmPage;
        QTest::newRow("resend of the signing code")
            << "LEAD-01"
            << QStringList{"signing", "confirm", "resend", "resend", "resend", "resend", "confirm"}
            << 0 << 0 << 4 << QStringList{kLimit, kLimit} << confirmPage;
        QTest::newRow("a signing code without an answer uses the free one")
            << "LEAD-01" << QStringList{"signing", "confirm, no answer",
                                        "confirm", "back",
                                        "confirm", "back",
                                        "confirm", "back",
                                        "confirm"}
            << 0 << 0 << 4 << QStringList{kNoAnswer, kLimit} << confirmPage;

        // Registrations and resends share one count: free + continue + two resends = 4, so the
        // third resend and the continue are stopped.
        QTest::newRow("two registrations, then resends")
            << "LEAD-01"
            << QStringList{"continue", "back", "continue", "resend", "resend", "resend", "continue"}
            << 4 << 0 << 0 << QStringList{kLimit, kLimit} << stepOne;
        // Three resends use the three paid codes, yet the first signing code still goes out as its
        // own free one; the resend and the confirm after it are stopped.
        QTest::newRow("resends at step one, then signing codes")
            << "LEAD-01" << QStringList{"continue", "resend",  "resend", "resend", "code",
                                        "signing",  "confirm", "resend", "confirm"}
            << 4 << 0 << 1 << QStringList{kLimit, kLimit} << roadToConfirm;
        // The second continue and the resend are two paid codes. The free signing code goes out,
        // the second confirm is the third paid code, and the third confirm is stopped.
        QTest::newRow("a registration and a resend again, then signing codes")
            << "LEAD-01"
            << QStringList{"continue", "back", "continue", "resend", "code",   "signing",
                           "confirm",  "back", "confirm",  "back",   "confirm"}
            << 3 << 0 << 2 << QStringList{kLimit} << roadToConfirm;
    }

    void codesStopAtTheLimit() {
        QFETCH(QString, registrationCode);
        QFETCH(QStringList, path);
        QFETCH(int, registrations);
        QFETCH(int, phoneChanges);
        QFETCH(int, signingCodes);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, stack);
        // Kept in a member because serve runs again after every suffixed step and must pick the
        // same registration answer.
        registrationCode_ = registrationCode;
        serve();
        // The module has to be open with step one in the navigator before the phone and ID number
        // can be typed into it.
        module_->registerCustomer();
        typeNumbers();

        // A failed QCOMPARE or QFAIL inside run returns only from run, so the loop checks for
        // failure itself to stop the path and report the step.
        for (const QString& step : path) {
            run(step);
            if (QTest::currentTestFailed()) {
                qWarning("at step %s", qPrintable(step));
                return;
            }
        }

        // As the rows' numbers show, these counts include refused and unanswered requests.
        QCOMPARE(module_->service().requestsTo(kRegister).size(), registrations);
        QCOMPARE(module_->service().requestsTo(kUpdatePhone).size(), phoneChanges);
        QCOMPARE(module_->service().requestsTo(kRegisterOtp).size(), signingCodes);
        QCOMPARE(module_->toastTexts(), toasts);
        // Beyond the recorded texts, the toast still showing must be the latest one.
        const QStringList onScreen = module_->toastsOnScreen();
        QVERIFY(!onScreen.isEmpty());
        QCOMPARE(onScreen.last(), toasts.last());
        QCOMPARE(module_->stack(), stack);
        // One screenshot per row, named after its data tag.
        module_->saveScreenshot(QString("code_limit_%1.png").arg(QTest::currentDataTag()));
    }

private:
    // Scripts a 200 answer for each of the four paths. For LEAD-02, registration answers with an
    // existing phone instead of a session, which brings up the dialog the "new phone" step
    // expects. run calls this again after a suffixed step to undo the one-off script.
    void serve() {
        FakeOnboardingService& service = module_->service();
        service.script(kRegister, 200,
                       registrationCode_ == "LEAD-02"
                           ? envelope("SUCCESS", {{"phoneDB", "0988000111"}}, "LEAD-02")
                           : registration(registrationCode_));
        // Each phone change finds the record again: the dialog comes back.
        service.script(kUpdatePhone, 200,
                       envelope("SUCCESS", {{"phoneDB", "0988000111"}}, "LEAD-02"));
        // The signing-code path answers a plain success. Code confirmation answers with a token
        // and lastStep 1, after which confirmCode expects step two on top.
        service.script(kRegisterOtp, 200, envelope("SUCCESS"));
        service.script(kConfirmOne, 200,
                       envelope("SUCCESS", {{"jwt", "T-1"}, {"lastStep", "1"}}, "LEAD-00"));
    }

    void typeNumbers() const {
        // Step one is the bottom page; each field is cleared first so that it holds exactly these
        // digits.
        auto* page = qobject_cast<EKycStepOne*>(module_->navigator()->pages().first());
        page->phoneField()->field()->clear();
        QTest::keyClicks(page->phoneField()->field(), "0912345678");
        page->idNumberField()->field()->clear();
        QTest::keyClicks(page->idNumberField()->field(), "001234567890");
    }

    // Takes one step and waits until what it asked for has been answered. A request goes out
    // within the press that asks for it: a step refused at the limit shows the limit toast at
    // once and leaves nothing running.
    void run(const QString& step) {
        const qsizetype toastsBefore = module_->toasts().size();
        // Only confirm steps target the signing-code path; every other suffixed step targets
        // registration.
        const QString target = step.startsWith("confirm") ? kRegisterOtp : kRegister;
        if (step.endsWith(", no answer")) {
            // The timeout drops to 300 ms while the scripted answer is given 60000, so the request
            // ends without an answer; both settings are undone after the step.
            EKycConfig::setRequestTimeoutMs(300);
            module_->service().script(target, 200, envelope("SUCCESS"), 60000);
        } else if (step.endsWith(", refused")) {
            // The FAIL envelope replaces the target path's answer until serve runs again.
            module_->service().script(
                target, 200,
                envelope("FAIL", nlohmann::json::object(), "", {.message = "Sai thông tin"}));
        }
        // The text before the first comma names the action, so "continue, no answer" presses
        // continue.
        const QString action = step.section(',', 0, 0);
        if (action == "continue") {
            QCOMPARE(module_->top()->objectName(), "EKycStepOne");
            QTest::mouseClick(stepOnePage()->continueButton(), Qt::LeftButton);
        } else if (action == "new phone") {
            QCOMPARE(module_->top()->objectName(), "alert_dialog_lead_02");
            press(module_->top(), "Sử dụng SĐT mới");
        } else if (action == "back") {
            press(otpPage(), "Quay lại");
        } else if (action == "resend") {
            resend();
        } else if (action == "code") {
            confirmCode();
        } else if (action == "signing") {
            module_->navigator()->push(new EKycStepFourConfirm());
            QCoreApplication::processEvents();
        } else if (action == "confirm") {
            QCOMPARE(module_->top()->objectName(), "EKycStepFourConfirm");
            QTest::mouseClick(confirmPage()->confirmButton(), Qt::LeftButton);
        } else {
            QFAIL(qPrintable("no step " + step));
        }
        // Only this step's new toasts are checked. If they are exactly the limit toast, nothing is
        // awaited: no request may be in flight and both busy flags must already be clear, which
        // shows that a stopped step starts no request at all.
        if (module_->toastTexts().mid(toastsBefore) == QStringList{kLimit}) {
            QCOMPARE(ApiHelper::requestsInFlight(), 0);
            QVERIFY(!stepOneHolder()->isLoading());
            QVERIFY(!stepFourHolder()->isRegisteringOtp());
            return;
        }
        // Otherwise wait until both holders are idle and nothing is in flight, so the next step
        // finds a settled page.
        QTRY_VERIFY(!stepOneHolder()->isLoading() && !stepFourHolder()->isRegisteringOtp() &&
                    ApiHelper::requestsInFlight() == 0);
        // After a suffixed step, the normal timeout and answers come back for the steps that
        // follow.
        if (step.contains(',')) {
            EKycConfig::setRequestTimeoutMs(30000);
            serve();
        }
    }

    void resend() {
        // Held as a QPointer because the resend press may delete the page when the limit is
        // reached.
        QPointer<EKycOtp> otp = otpPage();
        QVERIFY(otp);
        // 181 seconds on the manual clock takes the code past expiry, which the next check
        // requires before resend can be pressed.
        clock_->advance(181 * 1000);
        QVERIFY(otp->isExpired());
        QTest::mouseClick(otp->resendButton(), Qt::LeftButton);
        // Gone at once when refused at the limit; else the countdown starts again once the new
        // code went out.
        QTRY_VERIFY(!otp || otp->countdown() == EKycOtp::kCountdownSeconds);
    }

    void confirmCode() {
        auto* otp = otpPage();
        QVERIFY(otp);
        // Focus starts on the first box; digits 1 to 6 go one into each of the six boxes, then the
        // test waits for continue to enable before pressing it.
        otp->boxes()->box(0)->setFocus();
        for (int i = 0; i < 6; ++i) {
            QTest::keyClicks(otp->boxes()->box(i), QString::number(i + 1));
        }
        QTRY_VERIFY(otp->continueButton()->isEnabled());
        QTest::mouseClick(otp->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->top()->objectName(), "EKycStepTwo");
    }

    // Clicks the first descendant button whose text equals label exactly; a failure here returns
    // only from press, and the loop in the test catches it.
    static void press(QWidget* page, const QString& label) {
        QVERIFY(page);
        for (auto* button : page->findChildren<QAbstractButton*>()) {
            if (button->text() == label) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable("no button " + label));
    }

    // Step one stays at the bottom of the stack, so it can be found even while another page is on
    // top.
    EKycStepOne* stepOnePage() const {
        return qobject_cast<EKycStepOne*>(module_->navigator()->pages().first());
    }
    // Both return null when the top page is of another type, so run checks objectName or verifies
    // the pointer before using them.
    EKycOtp* otpPage() const { return qobject_cast<EKycOtp*>(module_->top()); }
    EKycStepFourConfirm* confirmPage() const {
        return qobject_cast<EKycStepFourConfirm*>(module_->top());
    }
    // The notifiers are read from the module's scope; their busy flags tell run when a request has
    // finished.
    EKycStepOneNotifier* stepOneHolder() const {
        return module_->scope()->read<EKycStepOneNotifier>();
    }
    EKycStepFourNotifier* stepFourHolder() const {
        return module_->scope()->read<EKycStepFourNotifier>();
    }

    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ModuleHarness> module_;
    QString registrationCode_;
};

QTEST_MAIN(CodeLimitRoadTest)
#include "code_limit_road_test.moc"
