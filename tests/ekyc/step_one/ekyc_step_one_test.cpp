/*
 * Checks step one of the eKYC flow: typing a phone and identity number, pressing continue, and
 * what follows each answer from the register endpoint. Each test gets a fresh ModuleHarness in
 * init, dropped in cleanup. Its fake service is scripted with `answer` envelopes and records the
 * requests it gets. The tests then check the notifier read from the harness scope, the page stack
 * by object name, the toasts, the stored "JWT" value and the bodies that were sent. Helpers drive
 * the real page fields and button, except in the validation test, which calls onSubmit on the
 * notifier directly.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/navigator.h"
#include "support/log_capture.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

namespace {

// The message expected both in the log line and in the two toasts when the register call answers
// with status 500.
const QString kGeneric = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");

// Builds the body the fake service returns, with status, code, message and data keys; message
// defaults to "ok".
QByteArray answer(const QString& status, const QString& code, const nlohmann::json& data,
                  const QString& message = QStringLiteral("ok")) {
    nlohmann::json body{{"status", status.toStdString()},
                        {"code", code.toStdString()},
                        {"message", message.toStdString()},
                        {"data", data}};
    return QByteArray::fromStdString(body.dump());
}

}  // namespace

class EKycStepOneTest : public QObject {
    Q_OBJECT

private slots:
    void init() { module_ = std::make_unique<ModuleHarness>(); }
    void cleanup() { module_.reset(); }

    // In these rows a phone is accepted at ten digits with a leading 0 and a second digit other
    // than 0. An identity number is accepted at 9 or 12 characters and refused at 10 or 11. The
    // last row shows that only the phone error is set when both are bad.
    void entriesAreCheckedBeforeRegistering_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("phoneError");
        QTest::addColumn<QString>("idError");
        const QString badPhone = "Định dạng số điện thoại không đúng, vui lòng thử lại.";
        const QString badId = "Số CMND không đúng định dạng";
        QTest::newRow("12-digit card") << "0912345678"
                                       << "001234567890"
                                       << ""
                                       << "";
        QTest::newRow("9-digit card") << "0387654321"
                                      << "187654321"
                                      << ""
                                      << "";
        QTest::newRow("first digit not 0") << "1912345678"
                                           << "001234567890" << badPhone << "";
        QTest::newRow("second digit 0") << "0012345678"
                                        << "001234567890" << badPhone << "";
        QTest::newRow("nine digits") << "091234567"
                                     << "001234567890" << badPhone << "";
        QTest::newRow("letters") << "09123a5678"
                                 << "001234567890" << badPhone << "";
        QTest::newRow("10-character card") << "0912345678"
                                           << "0012345678"
                                           << "" << badId;
        QTest::newRow("11-character card") << "0912345678"
                                           << "00123456789"
                                           << "" << badId;
        QTest::newRow("both bad: phone only") << "0012345678"
                                              << "0012" << badPhone << "";
    }

    void entriesAreCheckedBeforeRegistering() {
        QFETCH(QString, phone);
        QFETCH(QString, id);
        QFETCH(QString, phoneError);
        QFETCH(QString, idError);
        // Scripted in every row so that valid entries have an answer; the empty jwt keeps anything
        // from being stored.
        module_->service().script(kRegister, 200, answer("SUCCESS", "LEAD-77", {{"jwt", ""}}));
        auto* holder = stepOneHolder();
        holder->setPhoneNumber(phone);
        holder->setIdNumber(id);
        // Calls the notifier directly with the top page's context, so no button press or typing is
        // involved.
        holder->onSubmit(module_->top()->context());

        QCOMPARE(holder->phoneError(), phoneError);
        QCOMPARE(holder->idNumberError(), idError);
        // Valid rows must send exactly one register request and end loading. Invalid rows wait 50
        // ms and must have sent no request at all.
        const bool valid = phoneError.isEmpty() && idError.isEmpty();
        if (valid) {
            QTRY_COMPARE(module_->service().requestsTo(kRegister).size(), 1);
            QTRY_VERIFY(!holder->isLoading());
        } else {
            QTest::qWait(50);
            QVERIFY(module_->service().requests().isEmpty());
        }
    }

    // An eleven-digit number leaves the previous ten digits in place and emits no changed signal.
    void tooLongPhoneIsNotStored() {
        auto* holder = stepOneHolder();
        holder->setPhoneNumber("0912345678");
        QSignalSpy changed(holder, &platform::ChangeNotifier::changed);
        holder->setPhoneNumber("09123456789");
        QCOMPARE(holder->phoneNumber(), QStringLiteral("0912345678"));
        QCOMPARE(changed.count(), 0);
    }

    // Both codes lead to the OTP page, not the dialog or step two.
    void registeredCustomerGetsTheOtpPage_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("LEAD-01") << "LEAD-01";
        QTest::newRow("LEAD-09") << "LEAD-09";
    }

    void registeredCustomerGetsTheOtpPage() {
        QFETCH(QString, code);
        module_->service().script(
            kRegister, 200,
            answer("SUCCESS", code,
                   {{"jwt", ""}, {"sessionToConfirmed", "S-1"}, {"phoneT24", "0912***678"}}));
        typeAndContinue("0912345678", "001234567890");

        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        auto* otp = qobject_cast<EKycOtp*>(module_->top());
        QCOMPARE(otp->type(), QStringLiteral("OTP_STEP_ONE"));
        QCOMPARE(otp->leadCode(), code);
        QCOMPARE(stepOneHolder()->sessionToConfirmed(), QStringLiteral("S-1"));
        QCOMPARE(stepOneHolder()->stepOneResponseModel().data.phoneT24, "0912***678");
        // The answer's jwt is empty, so nothing is stored under "JWT" on this path.
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"), std::nullopt);
        QVERIFY(!stepOneHolder()->isLoading());

        // The first request carries the typed values under the keys "phone" and "pid".
        const auto sent =
            nlohmann::json::parse(module_->service().requests().first().body.toStdString());
        QCOMPARE(QString::fromStdString(sent["phone"]), QStringLiteral("0912345678"));
        QCOMPARE(QString::fromStdString(sent["pid"]), QStringLiteral("001234567890"));
    }

    // The LEAD-02 dialog masks digits of phoneDB. In "0988<b>1</b>" the digits are 0, 9, 8, 8 and
    // 1, so the first two become "*" and the text reads "**88<b>1</b>". PlainText shows the tags
    // literally.
    void existingRecordDialogOffersTheNewNumber() {
        module_->service().script(kRegister, 200,
                                  answer("SUCCESS", "LEAD-02", {{"phoneDB", "0988<b>1</b>"}}));
        module_->service().script(kUpdatePhone, 200,
                                  answer("SUCCESS", "LEAD-03", {{"jwt", "T-1"}}));
        typeAndContinue("0912345678", "001234567890");

        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "alert_dialog_lead_02"}));
        QVERIFY(!stepOneHolder()->isLoading());
        auto* content = module_->top()->findChild<QLabel*>("alertContent");
        QCOMPARE(content->text(),
                 QStringLiteral("Quý khách đã có bản ghi trước đó với số điện thoại **88<b>1</b>, "
                                "quý khách có chắc muốn thay đổi số điện thoại không?"));
        QCOMPARE(content->textFormat(), Qt::PlainText);

        // Choosing the new number sends update-phone with the same body as register. That LEAD-03
        // answer stores its jwt "T-1" and opens step two with an empty lastStep.
        press(module_->top(), "Sử dụng SĐT mới");
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
        const auto updates = module_->service().requestsTo(kUpdatePhone);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first().body, module_->service().requestsTo(kRegister).first().body);
        QCOMPARE(qobject_cast<EKycStepTwo*>(module_->top())->lastStep(), QString());
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"),
                 std::optional<QString>("T-1"));
    }

    // The dialog comes before any code proves the customer owns the typed identity number.
    void existingRecordDialogShowsOnlyTheLastDigits_data() {
        // Every digit except the last three becomes "*", and spaces and "+" stay, so
        // "+84988123456" keeps "+" and masks 8 of its 11 digits. Numbers already holding "*" or
        // "x", numbers of three digits and empty strings are shown as given.
        QTest::addColumn<QString>("phoneDB");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain number") << "0988123456"
                                      << "*******456";
        QTest::newRow("international") << "+84988123456"
                                       << "+********456";
        QTest::newRow("grouped") << "0988 123 456"
                                 << "**** *** 456";
        QTest::newRow("masked by the service") << "0988***456"
                                               << "0988***456";
        QTest::newRow("masked with x") << "09xxxxx456"
                                       << "09xxxxx456";
        QTest::newRow("three digits") << "456"
                                      << "456";
        QTest::newRow("none") << ""
                              << "";
    }

    void existingRecordDialogShowsOnlyTheLastDigits() {
        QFETCH(QString, phoneDB);
        QFETCH(QString, shown);
        module_->service().script(
            kRegister, 200, answer("SUCCESS", "LEAD-02", {{"phoneDB", phoneDB.toStdString()}}));
        typeAndContinue("0912345678", "001234567890");
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "alert_dialog_lead_02"}));
        QCOMPARE(module_->top()->findChild<QLabel*>("alertContent")->text(),
                 "Quý khách đã có bản ghi trước đó với số điện thoại " + shown +
                     ", quý khách có chắc muốn thay đổi số điện thoại không?");
    }

    // Keeping the old number only closes the dialog: after 50 ms the single register request is
    // still the only one.
    void keepingTheOldNumberClosesTheDialogOnly() {
        module_->service().script(kRegister, 200,
                                  answer("SUCCESS", "LEAD-02", {{"phoneDB", "0988"}}));
        typeAndContinue("0912345678", "001234567890");
        QTRY_COMPARE(module_->stack().size(), 2);
        press(module_->top(), "Tiếp tục sử dụng SĐT cũ");
        QTRY_COMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QTest::qWait(50);
        QCOMPARE(module_->service().requests().size(), 1);
    }

    // LEAD-07 with an empty jwt stays on step one with a red toast and stores nothing. A second
    // answer with jwt "T-9" opens step two and stores the token and the session.
    void otherCodesNeedAToken() {
        module_->service().script(kRegister, 200, answer("SUCCESS", "LEAD-07", {{"jwt", ""}}));
        typeAndContinue("0912345678", "001234567890");
        QTRY_COMPARE(module_->service().requests().size(), 1);
        QTRY_VERIFY(!stepOneHolder()->isLoading());
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QCOMPARE(module_->toastTexts(), QStringList{"red: Có lỗi xảy ra, vui lòng thử lại sau"});
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"), std::nullopt);

        module_->service().script(
            kRegister, 200,
            answer("SUCCESS", "LEAD-07", {{"jwt", "T-9"}, {"sessionToConfirmed", "S-9"}}));
        // Presses again with the text still in the fields from the first attempt.
        pressContinue();
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepTwo"}));
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"),
                 std::optional<QString>("T-9"));
        QCOMPARE(stepOneHolder()->sessionToConfirmed(), QStringLiteral("S-9"));
    }

    // A FAIL status shows the service's message as two identical red toasts and then ends loading.
    void failureShowsTheMessageTwice() {
        module_->service().script(
            kRegister, 200, answer("FAIL", "LEAD-99", nlohmann::json::object(), "Sai thông tin"));
        typeAndContinue("0912345678", "001234567890");
        QTRY_VERIFY(module_->toasts().size() == 2);
        QCOMPARE(module_->toastTexts(), (QStringList{"red: Sai thông tin", "red: Sai thông tin"}));
        QTRY_VERIFY(!stepOneHolder()->isLoading());
    }

    // A 500 answer logs "Exception: " plus the generic message and shows it once in red and once
    // in dark. The page stays on step one and the button leaves its loading state.
    void aThrownErrorEndsTheBusyState() {
        module_->service().script(kRegister, 500, answer("FAIL", "", {}, "boom"));
        LogCapture log;
        typeAndContinue("0912345678", "001234567890");
        QTRY_VERIFY(log.lines().contains("Exception: " + kGeneric));
        QVERIFY(!stepOneHolder()->isLoading());
        QCOMPARE(module_->toastTexts(), (QStringList{"red: " + kGeneric, "dark: " + kGeneric}));
        QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        QTRY_VERIFY(!page()->continueButton()->isLoading());
    }

    // The answer is delayed 300 ms so that the second press lands while the button is loading. The
    // 400 ms wait outlasts that delay, so a second register request or page push would still be
    // caught.
    void aSecondPressWhileRegisteringIsIgnored() {
        module_->service().script(kRegister, 200,
                                  answer("SUCCESS", "LEAD-01", {{"sessionToConfirmed", "S"}}), 300);
        typeAndContinue("0912345678", "001234567890");
        QTRY_VERIFY(page()->continueButton()->isLoading());
        pressContinue();
        QTRY_COMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycOtp"}));
        QTest::qWait(400);
        QCOMPARE(module_->service().requestsTo(kRegister).size(), 1);
        QCOMPARE(module_->stack().size(), 2);
    }

private:
    // The step-one state is read from the harness scope, not from the page.
    EKycStepOneNotifier* stepOneHolder() const {
        return module_->scope()->read<EKycStepOneNotifier>();
    }
    EKycStepOne* page() const {
        // The step-one page is the navigator's first page, so this still finds it after the OTP
        // page, the dialog or step two is pushed on top.
        return qobject_cast<EKycStepOne*>(module_->navigator()->pages().first());
    }

    void typeAndContinue(const QString& phone, const QString& id) {
        QTest::keyClicks(page()->phoneField()->field(), phone);
        QTest::keyClicks(page()->idNumberField()->field(), id);
        pressContinue();
    }

    void pressContinue() { QTest::mouseClick(page()->continueButton(), Qt::LeftButton); }

    // Clicks the first QPushButton child whose text matches the label exactly; the test fails when
    // none does.
    static void press(QWidget* dialog, const QString& label) {
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == label) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable("no button " + label));
    }

    std::unique_ptr<ModuleHarness> module_;
};

QTEST_MAIN(EKycStepOneTest)
#include "ekyc_step_one_test.moc"
