/*
 * Runs each call in a table through the real pages on the harness's fake service: it reaches the
 * calling page, scripts and holds the answer, taps, and leaves at once. It then releases the
 * answer and compares where the path ends with an Ending. callNamed builds a Call of lambdas for
 * each call name; these read the page pointers the reach helpers store. They also read calling_, a
 * QPointer, so spinner and detail checks see the calling page only while it still exists.
 * leaveRequested_ carries the row's way out from the test body to leaveNow, except for the video,
 * where recordVideo takes it and leaves only once the upload starts. stepThreeReturnPaths walks
 * the card cameras by hand, and cleanup puts back the request and upload timeouts that time-out
 * rows shorten.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "analysis_kit/face_validation.h"
#include "ekyc/apis/api_helper.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_edit_text_phone_number.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/ekyc_otp/ekyc_otp.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/step_four/ekyc_step_four_confirm.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three.h"
#include "ekyc/step_three/ekyc_step_three_camera_review.h"
#include "ekyc/step_three/ekyc_step_three_capture_button.h"
#include "ekyc/step_three/ekyc_step_three_card_camera.h"
#include "ekyc/step_three/ekyc_step_three_liveness.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_record_button.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"
#include "ekyc/step_two/ekyc_step_two.h"
#include "ekyc/success/label_links.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/navigator.h"
#include "support/manual_clock.h"
#include "support/module_harness.h"
#include "support/road_cameras.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;
using json = nlohmann::json;
using Liveness = EKycStepThreeLivenessNotifier;

// The customer leaves a page while a call it made is out, through the real pages on the fake
// service, and the answer comes afterwards. A call that can open a page, reserve a number or hand
// in a picture keeps its page until the answer has come (its spinner shows meanwhile); the answer
// then ends on that page: its outcome opens over it (or replaces the OTP page), a refusal or a
// time-out shows there. A resend keeps nobody: its answer for a left page changes nothing.

namespace {

// module_->toastTexts reports each toast with a colour prefix, so the expected texts carry "red: "
// too.
const QString kNoAnswer = QStringLiteral("red: Hệ thống chưa phản hồi, vui lòng thử lại sau");
const QString kRefused = QStringLiteral("Từ chối");
// Used only by time-out rows: their answer is never released, so the client's own timer has to end
// the call.
constexpr int kShortTimeoutMs = 1000;

// A SUCCESS envelope around data, with a fixed lead value and an empty message.
QByteArray success(const json& data = json()) {
    return envelope("SUCCESS", data, "LEAD-01", {.message = "", .path = "/"});
}

// The refusal shape for every call that is not an upload; its message kRefused is what the refusal
// rows expect in a toast.
QByteArray refusal() {
    return envelope("FAIL", json::object(), "", {.message = kRefused, .path = "/"});
}

// A registration answer whose session, for example "S-2", becomes the step-one notifier's
// sessionToConfirmed once it is taken in.
QByteArray registration(const char* session) {
    return success({{"sessionToConfirmed", session}, {"phoneT24", "0912345678"}});
}

// One account row, "686", which reachResults waits to see as an EKycAccountListButton.
QByteArray searchResults() {
    const json item{{"account", "686"},     {"onlineFeeAmount", "0"}, {"offlineFeeAmount", "0"},
                    {"feeCurrency", "VND"}, {"vatAmount", 0.0},       {"vipCode", "V"}};
    return success({{"vip3", json::array({item})}});
}

// Upload answers are a flat status, message and data object, not an envelope.
QByteArray cardAnswer(const json& data) {
    return QByteArray::fromStdString(
        json{{"status", "SUCCESS"}, {"message", ""}, {"data", data}}.dump());
}

// The upload refusal shape; card cameras show its message in their error text instead of a toast,
// as the front and back refusal rows expect.
QByteArray uploadRefusal() {
    return QByteArray::fromStdString(json{
        {"status", "FAIL"},
        {"message", kRefused.toStdString()},
        {"data", json::object()}}.dump());
}

// The expected stacks run bottom first, each above step one.
const QStringList kOtpOverStepOne{"EKycStepOne", "EKycOtp"};
const QStringList kStepTwo{"EKycStepOne", "EKycStepTwo"};
const QStringList kFrontCamera{"EKycStepOne", "EKycStepThree", "EKycStepThreeFrontCamera"};
// The back camera opens above the front review, so its stack extends the front one.
const QStringList kBackCamera =
    kFrontCamera + QStringList{"EKycStepThreeFrontCameraReview", "EKycStepThreeBackCamera"};
const QStringList kLivenessPage{"EKycStepOne", "EKycStepThreeLiveness"};
const QStringList kConfirmPage{"EKycStepOne", "EKycStepFourConfirm"};

// Where a path ends: the pages, bottom first; the toasts shown; what the calling page itself shows
// or keeps; the stored token ("" for none) and OTP session; the targets the service heard from the
// tap on.
struct Ending {
    // Page class names, bottom first, as module_->stack reports them.
    QStringList stack;
    QStringList toasts;
    // What Call::detail returns at the end, for example "wrong codes 1" or "live window, error: "
    // plus the refusal.
    QString detail;
    // The stored "JWT" value, with an absent key compared as "".
    QString jwt;
    QString session;
    // Targets the service heard in order, counted from clearRequests just before the tap.
    QStringList sent;
};

// One call of the table: where it goes (an upload's refusal has a shape of its own), how the
// customer reaches its page, the tap that makes it, the page's spinner and what the page itself
// shows or keeps.
struct Call {
    QString target;
    // Chooses uploadRefusal over refusal for the refusal answer.
    bool upload = false;
    // Brings the customer to the calling page; it runs before calling_ is taken.
    std::function<void()> reach;
    std::function<void()> tap;
    // Whether the calling page shows its spinner; false once that page is gone.
    std::function<bool()> busy;
    std::function<QString()> detail;
};

}  // namespace

// Lets Ending travel through a QTest data column.
Q_DECLARE_METATYPE(Ending)

class LeavingDuringCallsTest : public QObject {
    Q_OBJECT

private slots:
    // Every path's stack starts at step one, so the harness registers the customer before each
    // row; key clicks need the window active.
    void init() {
        clock_ = std::make_unique<ManualClock>();
        cameras_ = std::make_unique<RoadCameras>();
        module_ = std::make_unique<ModuleHarness>();
        module_->registerCustomer();
        QVERIFY(QTest::qWaitForWindowActive(module_->navigator()->window()));
    }

    void cleanup() {
        // Page 4.1 waits for the application record; it is not what these paths look at.
        module_->service().release(kLeadInfo);
        module_.reset();
        cameras_.reset();
        clock_.reset();
        // Time-out rows change these globally, so each test puts them back to 30000 and 120000 ms.
        EKycConfig::setRequestTimeoutMs(30000);
        EKycConfig::setUploadTimeoutMs(120000);
    }

    void leaveWhileTheCallIsOut_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Ending>("ending");

        // The ways each page offers out. Step one is the first page: its back arrow and the back
        // key leave the module. The OTP page has no back arrow and no link, the card
        // cameras only the back key (no arrow, no "Quay lại", no link); the liveness page's back
        // arrow is its close button; the confirmation page's "Quay lại" is "Hủy" and its link the
        // contract; step two has no "Quay lại".
        const QHash<QString, QStringList> leaves{
            {"registration", {"back arrow", "back key"}},
            {"step-one confirmation", {"Quay lại", "back key"}},
            {"signing confirmation", {"Quay lại", "back key"}},
            {"resend", {"Quay lại", "back key"}},
            {"pick", {"back arrow", "back key", "link"}},
            {"phone number", {"back arrow", "back key", "link"}},
            {"decline", {"back arrow", "back key", "link"}},
            {"front", {"back key"}},
            {"back", {"back key"}},
            {"video", {"back arrow", "back key"}},
            {"signing code", {"Quay lại", "back key", "link"}},
        };
        // Refusals that show as toasts carry the same colour prefix as kNoAnswer.
        const QString refused = "red: " + kRefused;
        const QStringList otpToFour = kConfirmPage + QStringList{"EKycOtp"};
        // Each entry names a call, an answer and the Ending for it, and is crossed with every way
        // out of that call's page. For example, registration has two ways out and three answers,
        // so it gives six rows. Across the table, the eleven calls offer 24 ways out, which gives
        // 72 rows.
        const QList<std::tuple<QString, QString, Ending>> paths{
            {"registration", "success", {kOtpOverStepOne, {}, "resends 0", "", "S-2", {kRegister}}},
            {"registration",
             "refusal",
             {{"EKycStepOne"}, {refused, refused}, "resends 0", "", "S-1", {kRegister}}},
            {"registration",
             "time-out",
             {{"EKycStepOne"}, {kNoAnswer}, "resends 0", "", "S-1", {kRegister}}},

            {"step-one confirmation",
             "success",
             {{"EKycStepOne", "EKycStepThree"},
              {},
              "wrong codes 0",
              "tok-1",
              "S-2",
              {kConfirmOne}}},
            {"step-one confirmation",
             "refusal",
             {kOtpOverStepOne, {refused}, "wrong codes 1", "", "S-2", {kConfirmOne}}},
            {"step-one confirmation",
             "time-out",
             {kOtpOverStepOne, {kNoAnswer}, "wrong codes 0", "", "S-2", {kConfirmOne}}},

            {"signing confirmation",
             "success",
             {otpToFour + QStringList{"EKycSuccess"},
              {},
              "wrong codes 0",
              "",
              "S-1",
              {kConfirmFour}}},
            {"signing confirmation",
             "refusal",
             {otpToFour, {refused}, "wrong codes 1", "", "S-1", {kConfirmFour}}},
            {"signing confirmation",
             "time-out",
             {otpToFour, {kNoAnswer}, "wrong codes 0", "", "S-1", {kConfirmFour}}},

            // Not held: the customer is back on step one, and the new session stays unused.
            {"resend", "success", {{"EKycStepOne"}, {}, "resends 1", "", "S-2", {kRegister}}},
            {"resend", "refusal", {{"EKycStepOne"}, {}, "resends 0", "", "S-2", {kRegister}}},
            {"resend", "time-out", {{"EKycStepOne"}, {}, "resends 1", "", "S-2", {kRegister}}},

            {"pick",
             "success",
             {kStepTwo + QStringList{"EKycStepThree"}, {}, "", "", "S-1", {kSelect}}},
            {"pick", "refusal", {kStepTwo, {refused}, "", "", "S-1", {kSelect}}},
            {"pick", "time-out", {kStepTwo, {kNoAnswer}, "", "", "S-1", {kSelect}}},

            {"phone number",
             "success",
             {kStepTwo + QStringList{"EKycStepThree"}, {}, "", "", "S-1", {kSelect}}},
            {"phone number", "refusal", {kStepTwo, {refused}, "", "", "S-1", {kSelect}}},
            {"phone number", "time-out", {kStepTwo, {kNoAnswer}, "", "", "S-1", {kSelect}}},

            {"decline",
             "success",
             {kStepTwo + QStringList{"EKycStepThree"}, {}, "", "", "S-1", {kUnselect}}},
            {"decline", "refusal", {kStepTwo, {refused}, "", "", "S-1", {kUnselect}}},
            {"decline", "time-out", {kStepTwo, {kNoAnswer}, "", "", "S-1", {kUnselect}}},

            {"front",
             "success",
             {kFrontCamera + QStringList{"EKycStepThreeFrontCameraReview"},
              {},
              "picture held",
              "",
              "S-1",
              {kFront}}},
            {"front",
             "refusal",
             {kFrontCamera, {}, "live window, error: " + kRefused, "", "S-1", {kFront}}},
            {"front", "time-out", {kFrontCamera, {kNoAnswer}, "live window", "", "S-1", {kFront}}},

            {"back",
             "success",
             {kBackCamera + QStringList{"EKycStepThreeBackCameraReview"},
              {},
              "picture held",
              "",
              "S-1",
              {kBack}}},
            {"back",
             "refusal",
             {kBackCamera, {}, "live window, error: " + kRefused, "", "S-1", {kBack}}},
            {"back", "time-out", {kBackCamera, {kNoAnswer}, "live window", "", "S-1", {kBack}}},

            {"video",
             "success",
             {kLivenessPage + QStringList{"EKycStepFourPointOne"},
              {},
              "button 3",
              "",
              "S-1",
              {kLiveness, kLeadInfo}}},
            {"video", "refusal", {kLivenessPage, {refused}, "button 1", "", "S-1", {kLiveness}}},
            {"video", "time-out", {kLivenessPage, {kNoAnswer}, "button 1", "", "S-1", {kLiveness}}},

            {"signing code", "success", {otpToFour, {}, "", "", "S-1", {kRegisterOtp}}},
            {"signing code", "refusal", {kConfirmPage, {refused}, "", "", "S-1", {kRegisterOtp}}},
            {"signing code",
             "time-out",
             {kConfirmPage, {kNoAnswer}, "", "", "S-1", {kRegisterOtp}}},
        };
        // Row names read like "front, back key, time-out".
        for (const auto& [call, answer, ending] : paths) {
            for (const QString& leave : leaves.value(call)) {
                QTest::newRow(qPrintable(call + ", " + leave + ", " + answer))
                    << call << leave << answer << ending;
            }
        }
    }

    void leaveWhileTheCallIsOut() {
        QFETCH(QString, call);
        QFETCH(QString, leave);
        QFETCH(QString, answer);
        QFETCH(Ending, ending);
        // The Call's lambdas read the page pointers reach sets, so reach must run first.
        const Call made = callNamed(call);
        made.reach();
        // Taken before the tap, while the calling page is on top; callingAs reads it afterwards.
        calling_ = module_->top();
        const QStringList calling = module_->stack();

        FakeOnboardingService& service = module_->service();
        // An upload's refusal needs the flat shape; success and time-out rows script the real
        // answer, though a time-out never sends it.
        service.script(
            made.target, 200,
            answer == "refusal" ? (made.upload ? uploadRefusal() : refusal()) : answerOf(call));
        // Holding the answer keeps the call out while the customer leaves.
        service.hold(made.target);
        // Both timeouts are cut because the call may be a plain request or an upload.
        if (answer == "time-out") {
            EKycConfig::setRequestTimeoutMs(kShortTimeoutMs);
            EKycConfig::setUploadTimeoutMs(kShortTimeoutMs);
        }
        // Drops what reach sent, such as the registration that opened the OTP page, so ending.sent
        // covers only the tap and after.
        service.clearRequests();
        // Set before the tap so that recordVideo can take it for the video call; for every other
        // call leaveNow below takes it right after the tap.
        leaveRequested_ = leave;
        made.tap();
        leaveNow();

        // A resend keeps nobody; every other call keeps its page, spinner showing.
        if (call == "resend") {
            // The resend's page goes at once: the OTP page is left and only step one stays.
            QCOMPARE(module_->stack(), QStringList{"EKycStepOne"});
        } else {
            QCOMPARE(module_->stack(), calling);
            QTRY_VERIFY(made.busy());
        }
        // Exactly one request reached the target, leave or not.
        QTRY_COMPARE(service.requestsTo(made.target).size(), 1);
        if (answer != "time-out") {
            service.release(made.target);
        }

        // Every answer has been taken in; page 4.1 opened by an accepted video waits for its
        // record, which the service holds.
        QTRY_COMPARE(ApiHelper::requestsInFlight(), ending.sent.contains(kLeadInfo) ? 1 : 0);
        QTRY_COMPARE(module_->stack(), ending.stack);
        QTRY_VERIFY(!made.busy());
        QTRY_COMPARE(module_->toastTexts(), ending.toasts);
        QCOMPARE(made.detail(), ending.detail);
        // value_or makes an absent token compare equal to the "" that rows without a token expect.
        QCOMPARE(platform::KeyValueStore::instance().getString("JWT").value_or(QString()),
                 ending.jwt);
        QCOMPARE(stepOne()->sessionToConfirmed(), ending.session);
        QTRY_COMPARE(targetsSent(), ending.sent);
    }

    // The ways back through step three while a card picture uploads, and what each camera page
    // shows afterwards: its own capture only, never another page's spinner or picture, and a
    // capture tap there acts.
    void stepThreeReturnPaths() {
        FakeOnboardingService& service = module_->service();
        QWidget* window = module_->navigator()->window();
        reachFrontCamera();
        // Kept because camera_ is repointed later and this front page is reused after the way
        // back.
        EKycStepThreeCardCamera* front = camera_;
        service.script(kFront, 200, answerOf("front"));
        service.hold(kFront);
        QTest::mouseClick(front->captureButton(), Qt::LeftButton);
        // The page stays while its upload is held, spinner showing.
        QTest::keyClick(window, Qt::Key_Back);
        QCOMPARE(module_->stack(), kFrontCamera);
        QTRY_VERIFY(front->captureButton()->isLoading());
        QTRY_COMPARE(service.requestsTo(kFront).size(), 1);
        service.release(kFront);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));

        // The back picture is refused while the customer presses back: the refusal shows on the
        // back camera, and only there.
        QTest::mouseClick(topAs<EKycStepThreeCameraReview>()->continueButton(), Qt::LeftButton);
        // The colour the fake cameras feed for the back card, set before waitForKit waits for a
        // fresh frame.
        cameras_->card = Qt::green;
        camera_ = topAs<EKycStepThreeCardCamera>();
        waitForKit();
        service.script(kBack, 200, uploadRefusal());
        service.hold(kBack);
        QTest::mouseClick(camera_->captureButton(), Qt::LeftButton);
        QTest::keyClick(window, Qt::Key_Back);
        QCOMPARE(module_->stack(), kBackCamera);
        QTRY_VERIFY(camera_->captureButton()->isLoading());
        QTRY_COMPARE(service.requestsTo(kBack).size(), 1);
        service.release(kBack);
        // The back picture is not held and the refusal shows in the back camera's own error text.
        QTRY_COMPARE(cameraDetail(false), "live window, error: " + kRefused);
        QTRY_VERIFY(!camera_->captureButton()->isLoading());

        // Back to the front review, "Chụp lại": the front camera shows its live window, no
        // spinner, and takes a new picture at the first tap.
        QTest::keyClick(window, Qt::Key_Back);
        QCOMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));
        QTest::mouseClick(topAs<EKycStepThreeCameraReview>()->retakeButton(), Qt::LeftButton);
        QCOMPARE(module_->stack(), kFrontCamera);
        // cameraDetail reads camera_'s error text, so it must point at the front page again.
        camera_ = front;
        QTRY_VERIFY(!front->captureButton()->isLoading());
        QCOMPARE(cameraDetail(true), QStringLiteral("live window"));
        cameras_->card = Qt::red;
        waitForKit();
        QTest::mouseClick(front->captureButton(), Qt::LeftButton);
        // Requests are never cleared here, so the count runs on: this is the second front upload.
        QTRY_COMPARE(service.requestsTo(kFront).size(), 2);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));

        // A new front camera, opened after the review was left by the back key, captures at the
        // first tap too.
        QTest::keyClick(window, Qt::Key_Back);
        QTest::keyClick(window, Qt::Key_Back);
        QCOMPARE(module_->stack(), (QStringList{"EKycStepOne", "EKycStepThree"}));
        QTest::mouseClick(topAs<EKycStepThree>()->startButton(), Qt::LeftButton);
        camera_ = topAs<EKycStepThreeCardCamera>();
        waitForKit();
        QVERIFY(!camera_->captureButton()->isLoading());
        QTest::mouseClick(camera_->captureButton(), Qt::LeftButton);
        // The third front upload, from a newly pushed front camera.
        QTRY_COMPARE(service.requestsTo(kFront).size(), 3);
        QTRY_COMPARE(module_->stack(),
                     kFrontCamera + QStringList{"EKycStepThreeFrontCameraReview"});
        // The refused back upload stays the only one.
        QCOMPARE(service.requestsTo(kBack).size(), 1);
    }

private:
    // Builds the Call for a row's name; unknown names fall through to "signing code". Its lambdas
    // capture this and read camera_, stepTwoPage_, confirm_ and calling_ when they run, not when
    // they are built.
    Call callNamed(const QString& name) {
        const auto otpDetail = [this] {
            return QStringLiteral("wrong codes %1").arg(otp()->wrongOtpCount());
        };
        const auto resendDetail = [this] {
            return QStringLiteral("resends %1").arg(otp()->resendOtpCount());
        };
        const auto otpBusy = [this] {
            // callingAs returns null once the OTP page is replaced or gone, so the spinner then
            // counts as off.
            auto* page = callingAs<EKycOtp>();
            return page && page->continueButton()->isLoading();
        };
        const auto continueOtp = [this] {
            QTest::mouseClick(topAs<EKycOtp>()->continueButton(), Qt::LeftButton);
        };
        const auto none = [] { return QString(); };
        const auto mainBusy = [this] {
            auto* page = callingAs<EKycStepTwo>();
            return page && page->mainButton()->isLoading();
        };
        if (name == "registration") {
            return {kRegister,
                    false,
                    [this] { fillStepOne(); },
                    [this] { pressRegister(); },
                    [this] {
                        auto* page = callingAs<EKycStepOne>();
                        return page && page->continueButton()->isLoading();
                    },
                    resendDetail};
        }
        if (name == "step-one confirmation") {
            return {kConfirmOne, false, [this] { reachOtp(); }, continueOtp, otpBusy, otpDetail};
        }
        if (name == "signing confirmation") {
            return {kConfirmFour, false,   [this] { reachSigningOtp(); },
                    continueOtp,  otpBusy, otpDetail};
        }
        // A resend reaches the OTP page just as the step-one confirmation does, then runs the
        // clock one second past the countdown so that the resend button can be tapped.
        if (name == "resend") {
            return {kRegister,
                    false,
                    [this] {
                        reachOtp();
                        clock_->advance((EKycOtp::kCountdownSeconds + 1) * 1000);
                    },
                    [this] { QTest::mouseClick(topAs<EKycOtp>()->resendButton(), Qt::LeftButton); },
                    [] { return false; },
                    resendDetail};
        }
        if (name == "pick") {
            return {kSelect,
                    false,
                    [this] { reachResults(); },
                    [this] { QTest::mouseClick(rowButton(), Qt::LeftButton); },
                    [this] { return callingAs<EKycStepTwo>() && rowButton()->isBusy(); },
                    none};
        }
        if (name == "phone number") {
            return {kSelect,
                    false,
                    [this] { reachStepTwo(); },
                    [this] { QTest::mouseClick(stepTwoPage_->mainButton(), Qt::LeftButton); },
                    mainBusy,
                    none};
        }
        if (name == "decline") {
            return {kUnselect,
                    false,
                    [this] { reachStepTwo(); },
                    [this] { QTest::mouseClick(stepTwoPage_->declineButton(), Qt::LeftButton); },
                    [this] {
                        auto* page = callingAs<EKycStepTwo>();
                        return page && page->declineSpinner()->isVisible();
                    },
                    none};
        }
        // Front and back share one shape: both are uploads whose detail looks at the matching
        // captured side.
        if (name == "front" || name == "back") {
            const bool front = name == "front";
            return {front ? kFront : kBack,
                    true,
                    [this, front] { front ? reachFrontCamera() : reachBackCamera(); },
                    [this] { QTest::mouseClick(camera_->captureButton(), Qt::LeftButton); },
                    [this] {
                        auto* page = callingAs<EKycStepThreeCardCamera>();
                        return page && page->captureButton()->isLoading();
                    },
                    [this, front] { return cameraDetail(front); }};
        }
        if (name == "video") {
            return {kLiveness,
                    true,
                    [this] { reachLiveness(); },
                    [this] { recordVideo(); },
                    [this] {
                        auto* page = callingAs<EKycStepThreeLiveness>();
                        // The record button's uploading state is the liveness page's spinner.
                        return page && page->recordButton()->state() == Liveness::kUploading;
                    },
                    [this] {
                        // A video that did not go through leaves the button waiting for a face;
                        // the face in the camera makes it ready again, once its throttle passes.
                        auto* holder = module_->scope()->read<Liveness>();
                        clock_->runUntil([holder] {
                            return holder->saptureButtonState() != Liveness::kNotReady;
                        });
                        return QStringLiteral("button %1").arg(holder->saptureButtonState());
                    }};
        }
        return {kRegisterOtp,
                false,
                [this] { reachConfirm(); },
                [this] { QTest::mouseClick(confirm_->confirmButton(), Qt::LeftButton); },
                [this] {
                    auto* page = callingAs<EKycStepFourConfirm>();
                    return page && page->confirmButton()->isLoading();
                },
                none};
    }

    // The resend's session "S-3" differs from registration's "S-2", so the ending's session shows
    // whether the resend's answer was applied.
    static QByteArray answerOf(const QString& call) {
        if (call == "registration" || call == "resend") {
            return registration(call == "resend" ? "S-3" : "S-2");
        }
        if (call == "step-one confirmation") {
            return success({{"jwt", "tok-1"}, {"lastStep", "2"}});
        }
        if (call == "signing confirmation") {
            return success({{"accountNumber", "1900123456"}, {"userName", "tranb"}});
        }
        if (call == "front") {
            return cardAnswer({{"name", "TRẦN THỊ B"},
                               {"pid", "079123456789"},
                               {"dob", "05/06/1995"},
                               {"doe", "05/06/2035"}});
        }
        if (call == "back") {
            return cardAnswer(
                {{"issueDate", "07/08/2021"}, {"issueLoc", "CỤC CẢNH SÁT"}, {"type", "chip_back"}});
        }
        // An accepted video answers with an empty data object.
        if (call == "video") {
            return cardAnswer(json::object());
        }
        // Pick, phone number, decline and signing code need only an empty SUCCESS envelope.
        return success();
    }

    // The way out the row names, taken at once: the call has just gone out.
    void leaveNow() {
        // Exchanged so that a second call finds nothing; the call after the tap then does nothing
        // for the video, whose recordVideo has already taken the way out.
        const QString leave = std::exchange(leaveRequested_, QString());
        if (leave.isEmpty()) {
            return;
        }
        platform::Page* page = module_->top();
        if (leave == "back key") {
            QTest::keyClick(module_->navigator()->window(), Qt::Key_Back);
        } else if (leave == "back arrow") {
            // Pages with a step indicator have its back button; the liveness page has only
            // closeButton, which serves as its back arrow.
            auto* arrow = page->findChild<QToolButton*>("EKycStepIndicatorBack");
            QAbstractButton* close =
                arrow ? arrow : page->findChild<QAbstractButton*>("closeButton");
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (leave == "Quay lại") {
            // Only the OTP page's button is titled "Quay lại"; the confirmation page's is "Hủy".
            const QString title = qobject_cast<EKycOtp*>(page) ? "Quay lại" : "Hủy";
            EKycButtonActionNoBg* back = nullptr;
            // If several buttons carry the title, the last one found wins.
            for (auto* button : page->findChildren<EKycButtonActionNoBg*>()) {
                back = button->text() == title ? button : back;
            }
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton);
        } else if (auto* stepTwo = qobject_cast<EKycStepTwo*>(page)) {
            QTest::mouseClick(stepTwo->feeLink(), Qt::LeftButton);
        } else {
            // The contract phrase sits in the fourth paragraph and is clicked at the point where
            // its text is drawn.
            QLabel* contract = confirm_->paragraphs().at(3);
            QTest::mouseClick(contract, Qt::LeftButton, {},
                              pointOfText(contract, " Giấy đăng ký kiêm hợp đồng"));
        }
    }

    void fillStepOne() {
        auto* page = topAs<EKycStepOne>();
        QTest::keyClicks(page->phoneField()->field(), "0912345678");
        QTest::keyClicks(page->idNumberField()->field(), "001234567890");
    }

    void pressRegister() {
        QTest::mouseClick(topAs<EKycStepOne>()->continueButton(), Qt::LeftButton);
    }

    // The registration is scripted unheld, so the OTP page opens over step one, filled in and
    // ready to continue.
    void reachOtp() {
        fillStepOne();
        module_->service().script(kRegister, 200, registration("S-2"));
        pressRegister();
        QTRY_COMPARE(module_->stack(), kOtpOverStepOne);
        typeCode();
    }

    void typeCode() {
        auto* otpPage = topAs<EKycOtp>();
        QTRY_VERIFY(otpPage->boxes()->box(0)->hasFocus());
        // Box i gets digit i + 1, so the code reads 1, 2, 3 and so on, up to kLength digits.
        for (int i = 0; i < EKycOTPNotifier::kLength; ++i) {
            QTest::keyClicks(otpPage->boxes()->box(i), QString::number(i + 1));
        }
        QTRY_VERIFY(otpPage->continueButton()->isEnabled());
    }

    // Pushed straight onto step one; processEvents lets the page show before it is tapped.
    void reachConfirm() {
        confirm_ = new EKycStepFourConfirm();
        module_->navigator()->push(confirm_);
        QCoreApplication::processEvents();
    }

    // A successful OTP request opens the OTP page over the confirmation page, which is where the
    // signing confirmation is made.
    void reachSigningOtp() {
        reachConfirm();
        module_->service().script(kRegisterOtp, 200, success());
        QTest::mouseClick(confirm_->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack(), kConfirmPage + QStringList{"EKycOtp"});
        typeCode();
    }

    void reachStepTwo() {
        // Pushed straight onto step one, with an empty string as its argument.
        stepTwoPage_ = new EKycStepTwo(QString());
        module_->navigator()->push(stepTwoPage_);
        QCoreApplication::processEvents();
    }

    // Searching for "686" returns the one row that a pick taps.
    void reachResults() {
        reachStepTwo();
        module_->service().script(kSearch, 200, searchResults());
        QTest::mouseClick(stepTwoPage_->tailField(), Qt::LeftButton);
        QTRY_VERIFY(stepTwoPage_->tailField()->hasFocus());
        QTest::keyClicks(stepTwoPage_->tailField(), "686");
        QTest::mouseClick(stepTwoPage_->mainButton(), Qt::LeftButton);
        QTRY_VERIFY(stepTwoPage_->accountList()->findChild<EKycAccountListButton*>());
    }

    EKycAccountListButton* rowButton() const {
        return stepTwoPage_->accountList()->findChild<EKycAccountListButton*>();
    }

    // The intro's start button opens the front camera; camera_ then points at it.
    void reachFrontCamera() {
        auto* intro = new EKycStepThree();
        module_->navigator()->push(intro);
        QTest::mouseClick(intro->startButton(), Qt::LeftButton);
        camera_ = topAs<EKycStepThreeCardCamera>();
        waitForKit();
    }

    // An unheld, accepted front upload leads to the review; its continue button opens the back
    // camera, which gets a green feed.
    void reachBackCamera() {
        reachFrontCamera();
        module_->service().script(kFront, 200, answerOf("front"));
        QTest::mouseClick(camera_->captureButton(), Qt::LeftButton);
        QTRY_COMPARE(module_->stack().last(), QStringLiteral("EKycStepThreeFrontCameraReview"));
        QTest::mouseClick(topAs<EKycStepThreeCameraReview>()->continueButton(), Qt::LeftButton);
        cameras_->card = Qt::green;
        camera_ = topAs<EKycStepThreeCardCamera>();
        waitForKit();
    }

    void waitForKit() {
        QTRY_VERIFY(camera_->isCameraInitialized());
        QTRY_VERIFY(camera_->cardValidation()->cardLiveness().interpreter());
        // The newest frame is the colour the test set.
        clock_->advance(100);
        QTest::qWait(20);
    }

    // "picture held" when the notifier holds that side's captured image, else "live window"; the
    // visible error text of camera_ is appended.
    QString cameraDetail(bool front) const {
        const auto* holder = module_->scope()->read<EKycStepThreeNotifier>();
        const bool held = front ? holder->hasCapturedFrontImage() : holder->hasCapturedBackImage();
        QString detail = held ? QStringLiteral("picture held") : QStringLiteral("live window");
        if (camera_->errorText()->isVisible()) {
            detail += QStringLiteral(", error: ") + camera_->errorText()->text();
        }
        return detail;
    }

    // The lead-info call that page 4.1 makes is held here, so an accepted video leaves one call in
    // flight until cleanup releases it.
    void reachLiveness() {
        liveness_ = new EKycStepThreeLiveness();
        module_->navigator()->push(liveness_);
        QTRY_VERIFY(liveness_->isCameraInitialized());
        QTRY_VERIFY(liveness_->faceValidation() && liveness_->faceValidation()->isReady());
        module_->service().hold(kLeadInfo);
    }

    // Records once the face is acceptable; the customer leaves as the video starts to upload.
    void recordVideo() {
        auto* holder = module_->scope()->read<Liveness>();
        QVERIFY(clock_->runUntil(
            [holder] { return holder->saptureButtonState() == Liveness::kReady; }));
        // Taken away from leaveNow so that the leave happens when the upload starts, not when the
        // record button is pressed.
        const QString leave = std::exchange(leaveRequested_, QString());
        bool left = false;
        // left keeps the leave to a single time, however often the notifier changes while
        // uploading.
        const auto uploading = connect(holder, &platform::ChangeNotifier::changed, this, [&] {
            if (!left && holder->saptureButtonState() == Liveness::kUploading) {
                left = true;
                leaveRequested_ = leave;
                leaveNow();
            }
        });
        QTest::mouseClick(liveness_->recordButton(), Qt::LeftButton);
        // Drives the clock until the leave has happened; false if it never does.
        const bool recorded = clock_->runUntil([&] { return left; });
        // Disconnected before returning because the slot holds references to this function's
        // locals.
        disconnect(uploading);
        QVERIFY(recorded);
    }

    QStringList targetsSent() const {
        QStringList targets;
        for (const auto& request : module_->service().requests()) {
            targets << request.target;
        }
        return targets;
    }

    // The page the call was made on, while it is there.
    template <class T>
    T* callingAs() const {
        return qobject_cast<T*>(calling_.data());
    }

    template <class T>
    T* topAs() const {
        auto* page = qobject_cast<T*>(module_->top());
        // Every caller expects that page on top; a wrong page stops a debug build here.
        Q_ASSERT(page);
        return page;
    }

    EKycOTPNotifier* otp() const { return module_->scope()->read<EKycOTPNotifier>(); }
    EKycStepOneNotifier* stepOne() const { return module_->scope()->read<EKycStepOneNotifier>(); }

    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<RoadCameras> cameras_;
    std::unique_ptr<ModuleHarness> module_;
    // The way out the row names, waiting for leaveNow; empty once taken.
    QString leaveRequested_;
    // Clears itself when the calling page is destroyed, which is what lets busy checks report
    // false after the page leaves.
    QPointer<platform::Page> calling_;
    // Set by the reach helpers and read later by the tap, busy and leave lambdas.
    EKycStepTwo* stepTwoPage_ = nullptr;
    EKycStepThreeCardCamera* camera_ = nullptr;
    EKycStepThreeLiveness* liveness_ = nullptr;
    EKycStepFourConfirm* confirm_ = nullptr;
};

QTEST_MAIN(LeavingDuringCallsTest)
#include "leaving_during_calls_test.moc"
