/*
 * Drives the eKYC OTP page end to end through a ModuleHarness that scripts the backend's answers,
 * a ManualClock that moves time only when told, and a navigator whose page stack each test
 * compares by page names. A typical test pushes an EKycOtp page with openOtp, types a code box by
 * box with typeCode, taps continue, then waits with QTRY_ checks for the scripted answer to change
 * the stack, the toasts, the stored JWT or the EKycOTPNotifier state. The notifiers come from the
 * module scope and outlive one page, so counts of wrong codes and resends carry across pages, and
 * tests can preload them before opening one. init gives every test function a fresh clock and
 * harness.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/success/ekyc_success.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/app_host.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

namespace {

// The toast text expected once wrong codes or resends pass the allowed count; the harness records
// error toasts as "red: " plus the text, so comparisons add that prefix.
const QString kLimit =
    QStringLiteral("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại.");

// Builds a confirmation answer in the service's JSON envelope with a fixed "/confirmOTP" path. On
// a refusal the page toasts the message: confirmation("FAIL", "", {}, "Sai mã") ends as the toast
// "red: Sai mã".
QByteArray confirmation(const QString& status, const QString& code, const nlohmann::json& data,
                        const QString& message = QStringLiteral("ok")) {
    nlohmann::json body{{"status", status.toStdString()},
                        {"code", code.toStdString()},
                        {"message", message.toStdString()},
                        {"path", "/confirmOTP"},
                        {"data", data}};
    // dump() writes compact JSON, and nlohmann::json keeps object keys sorted by default, so the
    // bytes do not follow the order written above.
    return QByteArray::fromStdString(body.dump());
}

}  // namespace

class EKycOtpTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, so each starts with no
    // pages pushed and no answers scripted.
    void init() {
        clock_ = std::make_unique<ManualClock>();
        module_ = std::make_unique<ModuleHarness>();
        // The phone carries markup on purpose: the information text must show it escaped, and the
        // registration resend must send it as "0912345678", without the tags.
        module_->registerCustomer(QStringLiteral("0912<i>345</i>678"));
    }

    // The harness goes first, so nothing it owns can still see the clock while the clock is
    // destroyed.
    void cleanup() {
        module_.reset();
        clock_.reset();
    }

    // Columns are the lastStep and type that the confirm answer carries, the page expected above
    // EKycStepOne, and the lastStep a step-two page must hold. A type of "special", in any case
    // and with surrounding spaces, sends to step two with the step passed on, unless the step is
    // one the module does not know. Otherwise the step picks the page: empty or "1" gives step
    // two, "2-1" and "3-2" give step three, "3-3" gives 4.1 and "4-1" gives 4.2. Anything else
    // leaves the OTP page where it is.
    void resumesWhereTheApplicationStands_data() {
        QTest::addColumn<QString>("lastStep");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("stepTwoLastStep");
        QTest::newRow("special wins") << "4-2"
                                      << " sPeCiaL "
                                      << "EKycStepTwo"
                                      << "4-2";
        QTest::newRow("special without a step") << ""
                                                << "SPECIAL"
                                                << "EKycStepTwo"
                                                << "";
        // Step two would reserve the number and then have nowhere to go: refused here, before
        // anything can be reserved, like any unknown step.
        for (const char* unknown : {"5-0", "4-3", "x"}) {
            // Each unknown step with a SPECIAL type expects the same outcome as a plain unknown
            // step: the OTP page stays and no step-two lastStep is checked.
            QTest::newRow(qPrintable(QStringLiteral("special into unknown %1").arg(unknown)))
                << unknown << "SPECIAL"
                << "EKycOtp"
                << "";
        }
        QTest::newRow("no step") << ""
                                 << ""
                                 << "EKycStepTwo"
                                 << "";
        QTest::newRow("step 1") << "1"
                                << "NORMAL"
                                << "EKycStepTwo"
                                << "";
        QTest::newRow("step 2") << "2-1"
                                << ""
                                << "EKycStepThree"
                                << "";
        QTest::newRow("card steps") << "3-2"
                                    << ""
                                    << "EKycStepThree"
                                    << "";
        QTest::newRow("3-3") << "3-3"
                             << ""
                             << "EKycStepFourPointOne"
                             << "";
        QTest::newRow("4-1") << "4-1"
                             << ""
                             << "EKycStepFourPointTwo"
                             << "";
        QTest::newRow("unknown") << "3-9"
                                 << ""
                                 << "EKycOtp"
                                 << "";
        QTest::newRow("unknown step four") << "4-3"
                                           << "NORMAL"
                                           << "EKycOtp"
                                           << "";
    }

    void resumesWhereTheApplicationStands() {
        QFETCH(QString, lastStep);
        QFETCH(QString, type);
        QFETCH(QString, page);
        QFETCH(QString, stepTwoLastStep);
        // The answer's jwt, lastStep and type come straight from the data row; only the code
        // LEAD-00 selects this resume path.
        module_->service().script(kConfirmOne, 200,
                                  confirmation("SUCCESS", "LEAD-00",
                                               {{"jwt", "T-1"},
                                                {"lastStep", lastStep.toStdString()},
                                                {"type", type.toStdString()}}));
        // An "OTP_STEP_ONE" page confirms through kConfirmOne; the tests use kConfirmFour for
        // "OTP_STEP_FOUR".
        openOtp("OTP_STEP_ONE");
        typeCode("123456");
        pressContinue();

        QTRY_COMPARE(module_->service().requestsTo(kConfirmOne).size(), 1);
        // The stack is compared only once the busy state has ended, so the navigation has
        // finished.
        QTRY_VERIFY(!otpHolder()->isLoading());
        // Two entries, not three: when the answer moves on, the next page replaces the OTP page
        // instead of going on top of it. On an unknown step the OTP page itself is the second
        // entry.
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", page}));
        // A step the module does not know keeps no token and says so.
        const bool resumed = page != QLatin1String("EKycOtp");
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"),
                 resumed ? std::optional<QString>("T-1") : std::nullopt);
        QCOMPARE(module_->toastTexts().count("red: Có lỗi xảy ra, vui lòng thử lại sau"),
                 resumed ? 0 : 1);
        // Only checked when step two ended on top; every other row skips it.
        if (auto* stepTwo = qobject_cast<EKycStepTwo*>(module_->top())) {
            QCOMPARE(stepTwo->lastStep(), stepTwoLastStep);
        }
        // The typed code is cleared whether or not the page changed.
        QCOMPARE(otpHolder()->otp(), QString());
        // The request body must pair the typed code with "S-1", the step-one session the harness
        // starts with.
        const auto sent = nlohmann::json::parse(
            module_->service().requestsTo(kConfirmOne).first().body.toStdString());
        QCOMPARE(QString::fromStdString(sent.at("sessionToConfirmed").get<std::string>()),
                 QStringLiteral("S-1"));
        QCOMPARE(QString::fromStdString(sent.at("otp").get<std::string>()),
                 QStringLiteral("123456"));
    }

    // LEAD-04 and LEAD-05 push a dialog named by the key over the OTP page. LEAD-04 shows two
    // fixed texts whatever the answer says. LEAD-05 shows the answer's message, which here is the
    // same "Hồ sơ đang xử lý" for both rows.
    void existingCustomersGetADialog_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("LEAD-04") << "LEAD-04"
                                 << "alert_dialog_lead_04"
                                 << QStringList{
                                        "Quý khách đã sở hữu tài khoản Kestal Tiv, vui lòng "
                                        "đăng nhập Kestal Tiv để thực hiện mở tài khoản "
                                        "mới.",
                                        "Trường hợp quên thông tin, Quý khách vui lòng liên "
                                        "hệ hotline 1800626262 hoặc ra chi nhánh gần nhất "
                                        "để được hỗ trợ."};
        QTest::newRow("LEAD-05") << "LEAD-05"
                                 << "alert_dialog_lead_05" << QStringList{"Hồ sơ đang xử lý"};
    }

    void existingCustomersGetADialog() {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QStringList, texts);
        module_->service().script(
            kConfirmOne, 200, confirmation("SUCCESS", code, {{"jwt", "T"}}, "Hồ sơ đang xử lý"));
        openOtp("OTP_STEP_ONE");
        typeCode("123456");
        pressContinue();

        // The OTP page stays under the dialog, which is why otp() searches the whole stack and not
        // just the top.
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp", key}));
        QStringList shown;
        QList<QLabel*> labels = module_->top()->findChildren<QLabel*>("alertContent");
        // findChildren gives no on-screen order, so the labels are sorted by their y position,
        // making the list read top to bottom.
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        for (QLabel* label : labels) {
            shown << label->text();
        }
        // One text under the other, not joined into one.
        QCOMPARE(shown, texts);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("otp_dialog_" + code + ".png"));
        // The answer carries a jwt, but these codes must not store one.
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"), std::nullopt);
        // The code was used up: boxes and stored code are both empty again.
        QCOMPARE(otpHolder()->otp(), QString());
        // The boxes follow on the page's next rebuild.
        QTRY_COMPARE(otp()->boxes()->box(0)->text(), QString());
        QTRY_VERIFY(!otp()->continueButton()->isEnabled());
    }

    // The wrong-code count belongs to the notifier, not the page: three misses on a registration
    // page, then one on a new signing page, make four. The fourth closes the OTP page back to step
    // one with the limit toast.
    void theFourthWrongCodeOfTheRunClosesThePage() {
        module_->service().script(kConfirmOne, 200, confirmation("FAIL", "", {}, "Sai mã"));
        module_->service().script(kConfirmFour, 200, confirmation("FAIL", "", {}, "Sai mã"));
        openOtp("OTP_STEP_ONE");
        for (int attempt = 1; attempt <= 3; ++attempt) {
            typeCode("111111");
            pressContinue();
            QTRY_COMPARE(otpHolder()->wrongOtpCount(), attempt);
            QTRY_VERIFY(!otpHolder()->isLoading());
            QCOMPARE(module_->stack().last(), QStringLiteral("EKycOtp"));
        }
        // The first OTP page is popped so the signing page opens straight above step one, as the
        // final stack check expects.
        module_->navigator()->pop();
        openOtp("OTP_STEP_FOUR");
        typeCode("222222");
        pressContinue();
        QTRY_COMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QCOMPARE(otpHolder()->wrongOtpCount(), 4);
        QCOMPARE(module_->toastTexts().last(), "red: " + kLimit);
        // The refusal of the last code went with the OTP page: step one shows the limit alone.
        QCOMPARE(module_->toastsOnScreen(), QStringList{"red: " + kLimit});
        QCOMPARE(toastOnScreen(), kLimit);
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("otp_limit_on_step_one.png"));
    }

    // The refusal of a wrong code is on screen; the page then changes by each of the ways out of
    // the OTP page, and the next page shows no toast.
    void aToastGoesWithItsPage_data() {
        // Each row reaches a different way off the OTP page after a refusal. Step one's right code
        // replaces the page, step four's right code pushes EKycSuccess over it, and "back" pops
        // it.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("replaced by step two")
            << "OTP_STEP_ONE"
            << "right code" << QStringList{"EKycStepOne", "EKycStepTwo"};
        QTest::newRow("success pushed")
            << "OTP_STEP_FOUR"
            << "right code" << QStringList{"EKycStepOne", "EKycOtp", "EKycSuccess"};
        QTest::newRow("popped") << "OTP_STEP_ONE"
                                << "back" << QStringList{"EKycStepOne"};
    }

    void aToastGoesWithItsPage() {
        QFETCH(QString, type);
        QFETCH(QString, change);
        QFETCH(QStringList, stack);
        const QString target = type == "OTP_STEP_ONE" ? kConfirmOne : kConfirmFour;
        module_->service().script(target, 200, confirmation("FAIL", "", {}, "Sai mã"));
        openOtp(type);
        typeCode("111111");
        pressContinue();
        // Both the harness's record of visible toasts and the label actually drawn are checked, so
        // the refusal is known to be on screen before the page changes.
        QTRY_COMPARE(module_->toastsOnScreen(), QStringList{"red: Sai mã"});
        QTRY_COMPARE(toastOnScreen(), QStringLiteral("Sai mã"));
        QTRY_VERIFY(!otpHolder()->isLoading());

        if (change == "back") {
            pressBack();
        } else {
            // A new script for the same target replaces the failing answer, so the second try
            // succeeds.
            module_->service().script(target, 200,
                                      confirmation("SUCCESS", "LEAD-00", {{"jwt", "T-1"}}));
            typeCode("123456");
            pressContinue();
        }
        QTRY_COMPARE(module_->stack(), stack);
        // Neither list may show a toast after the change, even when the OTP page is still in the
        // stack under EKycSuccess.
        QCOMPARE(module_->toastsOnScreen(), QStringList());
        QCOMPARE(toastOnScreen(), QString());
    }

    // "Quay lại" while a confirmation runs waits for its answer: whatever the answer brings (the
    // service's refusal, an error status, an answer that cannot be read) shows on the OTP page,
    // which can be left once it has come.
    void backWaitsForTheAnswerWhichShowsOnThePage_data() {
        // An error status gives two toasts with the same text, one red and one dark. An unreadable
        // 200 body gives the generic error, the same text a resume to an unknown step shows.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("refused") << 200 << confirmation("FAIL", "", {}, "Sai mã")
                                 << QStringList{"red: Sai mã"};
        QTest::newRow("error status") << 502 << QByteArray("{}")
                                      << QStringList{"red: Đã có lỗi xảy ra vui lòng thử lại sau",
                                                     "dark: Đã có lỗi xảy ra vui lòng thử lại sau"};
        QTest::newRow("unreadable") << 200 << QByteArray("<html>")
                                    << QStringList{"red: Có lỗi xảy ra, vui lòng thử lại sau"};
    }

    void backWaitsForTheAnswerWhichShowsOnThePage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        module_->service().script(kConfirmOne, status, body);
        // hold keeps the request from being answered until release, so the page stays busy while
        // back is pressed.
        module_->service().hold(kConfirmOne);
        openOtp("OTP_STEP_ONE");
        typeCode("111111");
        pressContinue();
        QVERIFY(otpHolder()->isLoading());
        // Back during a confirmation must not pop: the stack is unchanged and the continue button
        // keeps its loading look.
        pressBack();
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        QTRY_VERIFY(otp()->continueButton()->isLoading());

        // The request must have been sent before it is released, or release would have nothing to
        // let through.
        QTRY_COMPARE(module_->service().requestsTo(kConfirmOne).size(), 1);
        module_->service().release(kConfirmOne);
        QTRY_VERIFY(!otpHolder()->isLoading());
        // The whole toast list is compared, so the answer must toast exactly once per expected
        // entry and nothing else.
        QCOMPARE(module_->toastTexts(), toasts);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        pressBack();
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
    }

    // In both modes the first box has the focus when the page opens; a refused code is emptied
    // from the boxes, the focus goes back to the first one and "Tiếp tục" waits for six new
    // digits, so a second tap cannot spend an attempt on the same code.
    void aWrongCodeIsTypedAgainFromTheFirstBox_data() {
        // Both modes behave the same; only the confirm endpoint differs.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::newRow("registration") << "OTP_STEP_ONE" << kConfirmOne;
        QTest::newRow("signing") << "OTP_STEP_FOUR" << kConfirmFour;
    }

    void aWrongCodeIsTypedAgainFromTheFirstBox() {
        QFETCH(QString, type);
        QFETCH(QString, target);
        module_->service().script(target, 200, confirmation("FAIL", "", {}, "Sai mã"));
        openOtp(type);
        QTRY_VERIFY(otp()->boxes()->box(0)->hasFocus());

        typeCode("111111");
        pressContinue();
        QTRY_COMPARE(otpHolder()->wrongOtpCount(), 1);
        QTRY_VERIFY(!otpHolder()->isLoading());
        QTRY_VERIFY(!otp()->continueButton()->isEnabled());
        // EKycOTPNotifier::kLength is the number of boxes; all six are checked, not just the
        // first.
        for (int i = 0; i < EKycOTPNotifier::kLength; ++i) {
            QCOMPARE(otp()->boxes()->box(i)->text(), QString());
        }
        QCOMPARE(otpHolder()->otp(), QString());
        QVERIFY(otp()->boxes()->box(0)->hasFocus());
        // Saving the layout image must not take the focus away, hence the focus check again after
        // it.
        QVERIFY_LAYOUT(module_->checkLayoutAndSave("otp_wrong_code_" + type.toLower() + ".png"));
        QVERIFY(otp()->boxes()->box(0)->hasFocus());

        // The button is disabled now, so this press must send nothing: after 50 ms there is still
        // one request and one wrong code.
        pressContinue();
        QTest::qWait(50);
        QCOMPARE(module_->service().requestsTo(target).size(), 1);
        QCOMPARE(otpHolder()->wrongOtpCount(), 1);

        // Five new digits leave the button disabled; only the sixth enables it, and the stored
        // code is then all six.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClicks(otp()->boxes()->box(i), "2");
        }
        QCoreApplication::processEvents();
        QVERIFY(!otp()->continueButton()->isEnabled());
        QTest::keyClicks(otp()->boxes()->box(5), "2");
        QTRY_VERIFY(otp()->continueButton()->isEnabled());
        QCOMPARE(otpHolder()->otp(), QStringLiteral("222222"));
    }

    // On step four a success pushes EKycSuccess over the OTP page, carrying the answer's data,
    // here accountNumber "1900123".
    void stepFourSuccessOpensTheClosingPage() {
        nlohmann::json data{{"accountNumber", "1900123"}, {"fullName", "Nguyễn Văn A"}};
        module_->service().script(kConfirmFour, 200, confirmation("SUCCESS", "", data));
        openOtp("OTP_STEP_FOUR");
        typeCode("654321");
        pressContinue();

        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp", "EKycSuccess"}));
        auto* success = qobject_cast<EKycSuccess*>(module_->top());
        QCOMPARE(success->finish().data.accountNumber, QStringLiteral("1900123"));
        const auto sent = module_->service().requestsTo(kConfirmFour).first().body;
        // Compared as exact bytes, not parsed: the body must have no spaces and put
        // sessionToConfirmed before otp.
        QCOMPARE(sent, QByteArray(R"({"sessionToConfirmed":"S-1","otp":"654321"})"));
        QTRY_VERIFY(!otpHolder()->isLoading());
    }

    void stepFourFailureThatThrowsEndsTheBusyState() {
        // A 502 with an HTML body cannot be read as JSON; the page must still end its busy state,
        // stay in place and toast the generic error.
        module_->service().script(kConfirmFour, 502, "<html>bad gateway</html>", 0);
        openOtp("OTP_STEP_FOUR");
        typeCode("654321");
        pressContinue();
        QTRY_VERIFY(module_->service().requests().size() == 1);
        QTRY_VERIFY(!otpHolder()->isLoading());
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycOtp"));
        QCOMPARE(module_->toastTexts().last(),
                 QStringLiteral("red: Có lỗi xảy ra, vui lòng thử lại sau"));
    }

    // The countdown is 180 seconds. At exactly 180 000 ms it reads 0 but the code is not expired
    // yet, so resend does nothing. One more second, 181 000 ms, expires it: the resend button
    // restyles and a tap sends kRegister. The countdown then restarts at 180 and reads 179 after
    // another second.
    void countdownExpiresOnTheTickAfterZero() {
        module_->service().script(
            kRegister, 200,
            R"({"status":"SUCCESS","code":"LEAD-01","message":"","data":{"sessionToConfirmed":"S-2"}})");
        openOtp("OTP_STEP_ONE");
        clock_->advance(180 * 1000);
        QCOMPARE(otp()->countdown(), 0);
        QVERIFY(!otp()->isExpired());
        QTest::mouseClick(otp()->resendButton(), Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(module_->service().requests().isEmpty());

        clock_->advance(1000);
        QVERIFY(otp()->isExpired());
        // The style check waits for the expired look before tapping; a tap on the countdown-look
        // button is ignored, as shown above.
        QTRY_VERIFY(otp()->resendButton()->styleSheet().contains("#00B74F"));
        QTest::mouseClick(otp()->resendButton(), Qt::LeftButton);
        // The countdown starts again once the new code went out.
        QTRY_COMPARE(otp()->countdown(), 180);
        QVERIFY(!otp()->isExpired());
        QCOMPARE(module_->service().requestsTo(kRegister).size(), 1);
        // The resent code belongs to the session of the new answer.
        QTRY_COMPARE(stepOneHolder()->sessionToConfirmed(), QStringLiteral("S-2"));
        clock_->advance(1000);
        QCOMPARE(otp()->countdown(), 179);
    }

    // The registration page asks for the registration code again, which comes with a new session;
    // the signing page asks for a new signing code, confirmed with the step-one session.
    void aResendAsksForTheCodeOfItsPage_data() {
        // Registration resends through kRegister and takes the new session "S-2" from the answer.
        // Signing resends through kRegisterOtp and keeps "S-1".
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("confirmTarget");
        QTest::addColumn<QString>("session");
        QTest::newRow("registration") << "OTP_STEP_ONE" << kRegister << kConfirmOne << "S-2";
        QTest::newRow("signing") << "OTP_STEP_FOUR" << kRegisterOtp << kConfirmFour << "S-1";
    }

    void aResendAsksForTheCodeOfItsPage() {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, confirmTarget);
        QFETCH(QString, session);
        module_->service().script(
            kRegister, 200,
            R"({"status":"SUCCESS","code":"LEAD-01","message":"","data":{"sessionToConfirmed":"S-2","phoneT24":"0987000111"}})");
        module_->service().script(kRegisterOtp, 200, R"({"status":"SUCCESS","message":"sent"})");
        module_->service().script(confirmTarget, 200, confirmation("FAIL", "", nullptr, "Sai"));
        // One resend is preloaded, so a successful resend must bring the count to 2.
        otpHolder()->increaseResendOtpCount();
        openOtp(type);
        // 181 s is the first second past expiry, which makes the resend button live.
        clock_->advance(181 * 1000);
        QTest::mouseClick(otp()->resendButton(), Qt::LeftButton);

        // Exactly one request, the resend: opening the page itself sends nothing.
        QTRY_COMPARE(module_->service().requests().size(), 1);
        const auto resend = module_->service().requests().first();
        QCOMPARE(resend.method, "POST");
        QCOMPARE(resend.target, target);
        if (target == kRegister) {
            const auto registration = nlohmann::json::parse(resend.body.toStdString());
            // The phone is sent without the tags the registered one carries, together with the
            // harness's pid.
            QCOMPARE(QString::fromStdString(registration.at("phone").get<std::string>()),
                     "0912345678");
            QCOMPARE(QString::fromStdString(registration.at("pid").get<std::string>()),
                     "001234567890");
        } else {
            // The signing resend sends an empty body.
            QVERIFY(resend.body.isEmpty());
        }
        QTRY_COMPARE(otp()->countdown(), 180);
        QCOMPARE(otpHolder()->resendOtpCount(), 2);
        // After 100 ms there must still be only one request, so the resend is not repeated.
        QTest::qWait(100);
        QCOMPARE(module_->service().requests().size(), 1);
        QCOMPARE(stepOneHolder()->sessionToConfirmed(), session);
        // The answer's phoneT24 "0987000111" must not replace the one step one holds.
        QCOMPARE(stepOneHolder()->stepOneResponseModel().data.phoneT24, "0912<i>345</i>678");

        typeCode("123456");
        pressContinue();
        QTRY_COMPARE(module_->service().requestsTo(confirmTarget).size(), 1);
        const auto sent = nlohmann::json::parse(
            module_->service().requestsTo(confirmTarget).first().body.toStdString());
        // The next confirmation uses the session the resend left: "S-2" for registration and "S-1"
        // for signing.
        QCOMPARE(QString::fromStdString(sent.at("sessionToConfirmed").get<std::string>()), session);
        QTRY_VERIFY(!otpHolder()->isLoading());
    }

    // A signing code that did not go out uses no resend and leaves the code expired.
    void aFailedSigningResendUsesNothing() {
        // A 500 answer means the code was not sent: no resend is counted, the code stays expired
        // and the session is unchanged.
        module_->service().script(kRegisterOtp, 500, R"({"status":"FAIL","message":"Lỗi"})");
        openOtp("OTP_STEP_FOUR");
        clock_->advance(181 * 1000);
        QTest::mouseClick(otp()->resendButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->service().requestsTo(kRegisterOtp).size(), 1);
        QTRY_VERIFY(!module_->toastTexts().isEmpty());
        QTest::qWait(50);
        QCOMPARE(otpHolder()->resendOtpCount(), 0);
        QVERIFY(otp()->isExpired());
        QCOMPARE(stepOneHolder()->sessionToConfirmed(), QStringLiteral("S-1"));
        QCOMPARE(module_->service().requests().size(), 1);
    }

    void theFourthResendIsRefusedAndClosesThePage() {
        module_->service().script(
            kRegister, 200, R"({"status":"SUCCESS","code":"LEAD-01","message":"","data":{}})");
        for (int i = 0; i < 3; ++i) {
            // Each of the three allowed resends is accepted; the preloads take the count to the
            // limit.
            QVERIFY(otpHolder()->increaseResendOtpCount());
        }
        openOtp("OTP_STEP_FOUR");
        clock_->advance(181 * 1000);
        QTest::mouseClick(otp()->resendButton(), Qt::LeftButton);
        // The fourth resend is refused before anything is sent: the page closes to step one with
        // the limit toast, and after 50 ms there are still no requests.
        QTRY_COMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QCOMPARE(module_->toastTexts(), QStringList{"red: " + kLimit});
        QCOMPARE(module_->toastsOnScreen(), QStringList{"red: " + kLimit});
        QTest::qWait(50);
        QVERIFY(module_->service().requests().isEmpty());
    }

    // Backspace in box three drops its digit and the rest close up: "123456" becomes "12456" and
    // focus steps back to box two. Typing "9" in box three puts it back at that position, giving
    // "129456". On the last box, backspace gives "12945" and "0" gives "129450".
    void correctingABoxReplacesItsDigit() {
        openOtp("OTP_STEP_ONE");
        typeCode("123456");
        QCOMPARE(otpHolder()->otp(), QStringLiteral("123456"));
        auto* third = otp()->boxes()->box(2);

        third->setFocus();
        QTest::keyClick(third, Qt::Key_Backspace);
        QCOMPARE(otpHolder()->otp(), QStringLiteral("12456"));
        QVERIFY(!otpHolder()->isOtpComplete());
        QVERIFY(otp()->boxes()->box(1)->hasFocus());

        QTest::keyClicks(third, "9");
        QCOMPARE(otpHolder()->otp(), QStringLiteral("129456"));
        QTRY_VERIFY(otp()->continueButton()->isEnabled());

        auto* last = otp()->boxes()->box(5);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Backspace);
        QCOMPARE(otpHolder()->otp(), QStringLiteral("12945"));
        QTest::keyClicks(last, "0");
        QCOMPARE(otpHolder()->otp(), QStringLiteral("129450"));
    }

    // After six digits the focus sits in box six; each of boxes one to five must draw exactly like
    // a box showing "1" that never had the focus, pixel for pixel.
    void boxesLeftBehindDrawNoCursor() {
        openOtp("OTP_STEP_ONE");
        typeCode("111111");
        QCoreApplication::processEvents();
        // The same digit in a box that never had the focus.
        QWidget plain;
        // plain is the parent, so the reference box is deleted with it at the end of the test.
        auto* reference = new EKycOTPEditText([](const QString&) {}, "1", &plain);
        plain.show();
        const QImage expected = reference->grab().toImage();

        for (int i = 0; i < 5; ++i) {
            QVERIFY2(otp()->boxes()->box(i)->grab().toImage() == expected,
                     qPrintable(QStringLiteral("box %1 still draws a cursor").arg(i + 1)));
        }
    }

    void anOtpPageStartsEmpty() {
        // A digit stored before the page opens must be cleared when it opens, from both the
        // notifier and the boxes.
        otpHolder()->setOtp(0, "7");
        openOtp("OTP_STEP_ONE");
        QCOMPARE(otpHolder()->otp(), QString());
        QCOMPARE(otp()->boxes()->box(0)->text(), QString());
    }

    // LEAD-09 and LEAD-01 must both escape the phone's markup into entities; LEAD-01's full text
    // is compared exactly.
    void informationTextShowsThePhoneAsText() {
        openOtp("OTP_STEP_ONE", "LEAD-09");
        QTRY_VERIFY(!information().isEmpty());
        QVERIFY(information().contains("0912&lt;i&gt;345&lt;/i&gt;678"));
        QVERIFY(!information().contains("<i>"));
        // The first page is popped before the second opens, so otp() finds the new page.
        module_->navigator()->pop();
        openOtp("OTP_STEP_ONE", "LEAD-01");
        QTRY_COMPARE(
            information(),
            QStringLiteral("Mã OTP đã được gửi về số điện thoại 0912&lt;i&gt;345&lt;/i&gt;678 "
                           "Vui lòng nhập để tiếp tục"));
    }

    void aSecondPressWhileConfirmingIsIgnored() {
        module_->service().script(
            kConfirmOne, 200,
            confirmation("SUCCESS", "LEAD-00", {{"jwt", "T"}, {"lastStep", "3-3"}}), 300);
        openOtp("OTP_STEP_ONE");
        typeCode("123456");
        pressContinue();
        QTRY_VERIFY(otpHolder()->isLoading());
        pressContinue();
        // The second press during loading must be ignored: one request, no wrong code, and
        // lastStep "3-3" leads to step 4.1.
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepFourPointOne"}));
        QTest::qWait(400);
        QCOMPARE(module_->service().requestsTo(kConfirmOne).size(), 1);
        QCOMPARE(otpHolder()->wrongOtpCount(), 0);
    }

private:
    EKycOTPNotifier* otpHolder() const { return module_->scope()->read<EKycOTPNotifier>(); }
    EKycStepOneNotifier* stepOneHolder() const {
        return module_->scope()->read<EKycStepOneNotifier>();
    }
    // The OTP page, also while a dialog stands over it.
    EKycOtp* otp() const {
        for (auto* page : module_->navigator()->pages()) {
            if (auto* found = qobject_cast<EKycOtp*>(page)) {
                return found;
            }
        }
        return nullptr;
    }

    // The information text is found by its phrase about the phone number; "" when no label has it.
    QString information() const {
        for (auto* label : otp()->findChildren<QLabel*>()) {
            if (label->text().contains("số điện thoại")) {
                return label->text();
            }
        }
        return {};
    }

    // processEvents lets the pushed page show and take the focus before the test types into it.
    void openOtp(const QString& type, const QString& leadCode = QStringLiteral("LEAD-01")) {
        module_->navigator()->push(new EKycOtp(type, leadCode));
        QCoreApplication::processEvents();
    }

    // Each digit is typed into the box that must already have the focus, so the check also proves
    // the focus moves to the next box by itself after every digit.
    void typeCode(const QString& code) {
        // The page has shown the last answer: a refusal moves the focus back to the first box.
        QTRY_VERIFY(!otp()->continueButton()->isLoading());
        auto* first = otp()->boxes()->box(0);
        first->setFocus();
        for (int i = 0; i < code.size(); ++i) {
            auto* box = otp()->boxes()->box(i);
            QVERIFY(box->hasFocus());
            QTest::keyClicks(box, code.mid(i, 1));
        }
        QTRY_VERIFY(otp()->continueButton()->isEnabled());
    }

    void pressContinue() { QTest::mouseClick(otp()->continueButton(), Qt::LeftButton); }

    // The back button is found by its label; the test fails when the page has none.
    void pressBack() {
        for (auto* button : otp()->findChildren<EKycButtonActionNoBg*>()) {
            if (button->text() == QStringLiteral("Quay lại")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no back button");
    }

    // The text of the toast drawn in the window; "" when none is.
    static QString toastOnScreen() {
        // Visible toast labels are joined, so two toasts on screen would read as one longer
        // string, which the exact comparisons in the tests would reject.
        QString shown;
        for (auto* label : platform::AppHost::window()->findChildren<QLabel*>("toast")) {
            if (label->isVisible()) {
                shown += label->text();
            }
        }
        return shown;
    }

    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycOtpTest)
#include "ekyc_otp_test.moc"
