/*
 * Replays a returning customer's registration through the real step-one and OTP pages against a
 * scripted fake service: phone and ID typed, six code digits typed into the boxes, continue
 * clicked. The confirmation answer's lastStep takes the customer to step 4.1 in place of the OTP
 * page. The test checks the stored JWT and the body of the single confirmation request, and saves
 * layout pictures along the way.
 */
#include <QTest>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/navigator.h"
#include "support/layout_check.h"
#include "support/module_harness.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

// A customer who stopped after the card pictures registers again and is taken on to 4.1.
class RegistrationRoadTest : public QObject {
    Q_OBJECT

private slots:
    void registerConfirmAndResumeAtStepFourPointOne() {
        ModuleHarness module;
        // The session S-7 from this answer must come back in the confirmation body checked at the
        // end.
        module.service().script(
            kRegister, 200,
            R"({"status":"SUCCESS","code":"LEAD-01","message":"","data":{"sessionToConfirmed":"S-7","phoneT24":"0912345678"}})");
        module.service().script(
            kConfirmOne, 200,
            R"({"status":"SUCCESS","code":"LEAD-00","message":"","path":"/c","data":{"jwt":"T-7","lastStep":"3-3","type":"NORMAL"}})");

        auto* stepOne = qobject_cast<EKycStepOne*>(module.top());
        QTest::keyClicks(stepOne->phoneField()->field(), "0912345678");
        QTest::keyClicks(stepOne->idNumberField()->field(), "001234567890");
        QVERIFY_LAYOUT(module.checkLayoutAndSave("step_one.png"));
        QTest::mouseClick(stepOne->continueButton(), Qt::LeftButton);
        QTRY_COMPARE(module.stack(), (QStringList{"EKycStepOne", "EKycOtp"}));

        auto* otp = qobject_cast<EKycOtp*>(module.top());
        otp->boxes()->box(0)->setFocus();
        // Each key goes to the focused box, relying on the boxes moving focus forward after each
        // digit.
        for (const QString digit : {"4", "8", "1", "5", "1", "6"}) {
            QTest::keyClicks(QApplication::focusWidget(), digit);
        }
        QTRY_VERIFY(otp->continueButton()->isEnabled());
        QVERIFY_LAYOUT(module.checkLayoutAndSave("otp.png"));
        QTest::mouseClick(otp->continueButton(), Qt::LeftButton);

        // When the road resumes at 4.1, the OTP page is replaced rather than stacked on.
        QTRY_COMPARE(module.stack(), (QStringList{"EKycStepOne", "EKycStepFourPointOne"}));
        // The token from the confirmation answer is kept under the JWT key.
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT"),
                 std::optional<QString>("T-7"));
        const auto confirm = module.service().requestsTo(kConfirmOne);
        QCOMPARE(confirm.size(), 1);
        QVERIFY(confirm.first().body.contains(R"("sessionToConfirmed":"S-7","otp":"481516")"));
    }
};

QTEST_MAIN(RegistrationRoadTest)
#include "registration_road_test.moc"
