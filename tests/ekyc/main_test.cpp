/*
 * Starts the eKYC module through ekyc::main() against a scripted camera source and checks what it
 * opens: step one on top of the shell's navigator, the cameras kept both by the step-one holder
 * and in ekyc::cameras, a camera failure that is logged but not fatal, and a holder scope that
 * creates entries lazily while keeping their declared order. Before each test, init points the
 * key-value store at a temporary file and resets it. After each test, cleanup closes the host and
 * clears the camera source, so no test inherits another's state. start() is the shared entry point
 * and waits until main's result is ready.
 */
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"
#include "ekyc/main.h"
#include "ekyc/step_one/ekyc_step_one.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/step_three/ekyc_step_three_liveness_notifier.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "platform/camera/camera_exception.h"
#include "platform/camera/camera_registry.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/app_host.h"
#include "platform/ui/application_shell.h"
#include "support/layout_check.h"
#include "support/log_capture.h"

using namespace ekyc;
using platform::CameraLensDirection;

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh store file inside dir_, which lives as long as the test object, and
    // reset() drops anything an earlier test saved.
    void init() {
        platform::KeyValueStore::setFilePath(dir_.filePath("prefs.ini"));
        platform::KeyValueStore::reset();
    }

    // Closing the host drops the shell and its scope, and an empty source stops a lambda that
    // captured a finished test's locals from ever being called again.
    void cleanup() {
        platform::AppHost::close();
        platform::CameraRegistry::setSource({});
    }

    void opensStepOneWithTheCamerasAndOnlyItsHolder() {
        const platform::CameraList phone{{"0", CameraLensDirection::Back, 90},
                                         {"1", CameraLensDirection::Front, 270}};
        // Captured by reference, so the source must not outlive this test; cleanup makes sure it
        // does not.
        platform::CameraRegistry::setSource([&] { return phone; });
        start();

        auto* stepOne = qobject_cast<EKycStepOne*>(shell()->navigator()->top());
        QVERIFY(stepOne);
        // Only the step-one holder exists after start-up; the other holders in the scope are
        // created on first read.
        QCOMPARE(shell()->scope()->createdNames(), QStringList{"ekyc::EKycStepOneNotifier"});
        QCOMPARE(shell()->scope()->read<EKycStepOneNotifier>()->cameras(), phone);
        // The module also keeps the same list in the namespace-level ekyc::cameras.
        QCOMPARE(ekyc::cameras, phone);

        QVERIFY_LAYOUT(LayoutCheck::checkAndPicture(platform::AppHost::window(), "start_up.png"));
    }

    void aCameraErrorStillOpensStepOne() {
        platform::CameraRegistry::setSource([]() -> platform::CameraList {
            throw platform::CameraException("cameraPermission", "denied");
        });
        LogCapture log;
        start();

        QVERIFY(qobject_cast<EKycStepOne*>(shell()->navigator()->top()));
        // The failure is logged exactly once, with the exception's text after the prefix.
        QCOMPARE(log.linesStartingWith("Error in fetching the cameras: "),
                 QStringList{"Error in fetching the cameras: CameraException(cameraPermission, "
                             "denied)"});
        // With no list to keep, the holder's cameras stay empty.
        QVERIFY(shell()->scope()->read<EKycStepOneNotifier>()->cameras().isEmpty());
    }

    void holdersAreSharedAndKeepTheirDeclaredOrder() {
        platform::CameraRegistry::setSource([] { return platform::CameraList{}; });
        start();
        auto* scope = shell()->scope();
        auto* liveness = scope->read<EKycStepThreeLivenessNotifier>();
        auto* otp = scope->read<EKycOTPNotifier>();
        auto* stepTwo = scope->read<EKycStepTwoNotifier>();
        // Renaming the object shows that a later read returns this same instance, not a fresh one
        // of the same type.
        liveness->setObjectName("first visit");
        QCOMPARE(scope->read<EKycStepThreeLivenessNotifier>(), liveness);
        QCOMPARE(scope->read<EKycStepThreeLivenessNotifier>()->objectName(), "first visit");
        QCOMPARE(scope->read<EKycOTPNotifier>(), otp);
        QCOMPARE(scope->read<EKycStepTwoNotifier>(), stepTwo);

        const QStringList order{"ekyc::EKycStepOneNotifier",          "ekyc::EKycOTPNotifier",
                                "ekyc::FeeDetailModalNotifier",       "ekyc::EKycStepTwoNotifier",
                                "ekyc::EKycStepFourNotifier",         "ekyc::EKycStepThreeNotifier",
                                "ekyc::EKycStepThreeLivenessNotifier"};
        // entryNames lists every declared holder, whether created or not.
        QCOMPARE(scope->entryNames(), order);
        // Reads went liveness, OTP, step two, yet the created names come back as indices 0, 1, 3
        // and 6 of the declared order: step one from start-up plus the three read here, sorted by
        // declaration rather than by first read.
        QCOMPARE(scope->createdNames(), (QStringList{order[0], order[1], order[3], order[6]}));
    }

    // Back from step one, by its arrow or the phone's back, returns the customer to the host app:
    // the host's window closes, and with its last window a desktop host's event loop ends.
    void backFromStepOneClosesTheHostWindow_data() {
        QTest::addColumn<bool>("arrow");
        QTest::newRow("the arrow") << true;
        QTest::newRow("the back key") << false;
    }

    void backFromStepOneClosesTheHostWindow() {
        QFETCH(bool, arrow);
        platform::CameraRegistry::setSource([] { return platform::CameraList{}; });
        start();
        // QPointer turns null when the window is deleted, which is how the test sees that it
        // closed.
        QPointer<QWidget> window = platform::AppHost::window();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // A zero-delay timer runs the click only after exec below has started the event loop, so
        // closing the window can end that loop.
        QTimer::singleShot(0, this, [&] {
            if (arrow) {
                QTest::mouseClick(shell()->navigator()->top()->findChild<QToolButton*>(
                                      QStringLiteral("EKycStepIndicatorBack")),
                                  Qt::LeftButton);
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        // If the window never closes, this ends the loop with 1 after ten seconds, and the
        // comparison fails instead of hanging.
        QTimer tooLong;
        tooLong.callOnTimeout([] { QApplication::exit(1); });
        tooLong.start(10000);
        // exec returns 0 only when the loop ends because the window closed, not because of the
        // timer.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(window.isNull());
        QVERIFY(!platform::AppHost::window());
    }

private:
    // main() finishes asynchronously; QTRY_VERIFY spins the event loop until its result is ready,
    // and the host's root must then be the shell.
    void start() {
        auto started = ekyc::main();
        QTRY_VERIFY(started.isReady());
        QVERIFY(shell());
    }

    // Null when the host has no root or the root is not an ApplicationShell, which start()
    // rejects.
    platform::ApplicationShell* shell() const {
        return qobject_cast<platform::ApplicationShell*>(platform::AppHost::root());
    }

    QTemporaryDir dir_;
};

QTEST_MAIN(StartUpTest)
#include "main_test.moc"
