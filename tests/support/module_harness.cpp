/*
 * Starts the eKYC module for one test as the host would, against a FakeOnboardingService, with the
 * key-value store in a fresh temporary folder, two scripted cameras and an empty toast history,
 * and waits until it reports ready. Later accessors reach the running module through the AppHost
 * root, which must be an ApplicationShell. The destructor waits for outstanding requests before it
 * closes the host, then clears the camera source and toast history so the next test starts clean.
 */
#include "support/module_harness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

#include "ekyc/apis/api_helper.h"
#include "ekyc/main.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/camera/camera_registry.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/app_host.h"
#include "support/layout_check.h"

ModuleHarness::ModuleHarness() {
    // The store file must be set before reset() so that the reset acts on this test's own file.
    platform::KeyValueStore::setFilePath(dir_.filePath(QStringLiteral("prefs.ini")));
    platform::KeyValueStore::reset();
    // Camera "0" faces back with orientation 90 and camera "1" faces front with 270; both the
    // source and the base URL are set before ekyc::main() so the module starts against them.
    platform::CameraRegistry::setSource([] {
        return platform::CameraList{{"0", platform::CameraLensDirection::Back, 90},
                                    {"1", platform::CameraLensDirection::Front, 270}};
    });
    ekyc::EKycConfig::setBaseUrl(service_.baseUrl());
    platform::ToastPresenter::instance().clearHistory();
    auto started = ekyc::main();
    // Waits, within QTRY_VERIFY's default timeout, for the start-up result to be ready before the
    // test body runs.
    QTRY_VERIFY(started.isReady());
}

ModuleHarness::~ModuleHarness() {
    // Answers are drained while the pages still exist; only then is the host closed.
    waitForAnswers();
    platform::AppHost::close();
    platform::CameraRegistry::setSource({});
    platform::ToastPresenter::instance().clearHistory();
}

void ModuleHarness::waitForAnswers() {
    // Work still waiting for the service would wake up in holders that are gone. A page built
    // late may send a request of its own while the queue is emptied, so that is waited for too.
    QDeadlineTimer deadline(10000);
    do {
        while (ekyc::ApiHelper::requestsInFlight() > 0 && !deadline.hasExpired()) {
            QTest::qWait(5);
        }
        // Delivers queued work so that a page built from an answer can send its own request before
        // the outer check.
        QCoreApplication::processEvents();
    } while (ekyc::ApiHelper::requestsInFlight() > 0 && !deadline.hasExpired());
}

platform::ApplicationShell* ModuleHarness::shell() const {
    // Null when the root is not an ApplicationShell; navigator(), scope() and top() dereference
    // this without checking.
    return qobject_cast<platform::ApplicationShell*>(platform::AppHost::root());
}

QStringList ModuleHarness::stack() const {
    // The objectName of each page, in the order the navigator lists them.
    QStringList names;
    for (platform::Page* page : navigator()->pages()) {
        names << page->objectName();
    }
    return names;
}

const QList<platform::Toast>& ModuleHarness::toasts() const {
    return platform::ToastPresenter::instance().history();
}

namespace {

QStringList textsOf(const QList<platform::Toast>& toasts) {
    QStringList texts;
    for (const auto& toast : toasts) {
        // Only a background with exactly this RGBA value is labelled "red: "; any other colour
        // gives "dark: ", so a toast "Saved" on another background reads "dark: Saved".
        const bool red = toast.background.rgba() == 0xB2E10700u;
        texts << (red ? QStringLiteral("red: ") : QStringLiteral("dark: ")) + toast.message;
    }
    return texts;
}

}  // namespace

QStringList ModuleHarness::toastTexts() const {
    return textsOf(toasts());
}

QStringList ModuleHarness::toastsOnScreen() const {
    return textsOf(platform::ToastPresenter::instance().pending());
}

void ModuleHarness::registerCustomer(const QString& phoneOnRecord) const {
    // Fills step one's notifier directly, without any request to the fake service, so no answer
    // needs to be scripted.
    auto* stepOne = scope()->read<ekyc::EKycStepOneNotifier>();
    stepOne->setPhoneNumber(QStringLiteral("0912345678"));
    stepOne->setIdNumber(QStringLiteral("001234567890"));
    ekyc::StepOneResponseModel registered;
    registered.status = QStringLiteral("SUCCESS");
    // Status "SUCCESS" with code "LEAD-01" is the answer being stood in for; the session "S-1" is
    // stored both in the response data and on the notifier itself.
    registered.code = QStringLiteral("LEAD-01");
    registered.data.phoneT24 = phoneOnRecord;
    registered.data.sessionToConfirmed = QStringLiteral("S-1");
    stepOne->setStepOneResponseModel(registered);
    stepOne->setSessionToConfirmed(QStringLiteral("S-1"));
}

void ModuleHarness::saveScreenshot(const QString& name) const {
    // Creates the output folder if it is missing, since save() does not create folders.
    QDir().mkpath(QStringLiteral(EKYC_TEST_OUTPUT_DIR));
    // The layout is settled before grab() so that the picture shows the final layout.
    LayoutCheck::settle(platform::AppHost::window());
    platform::AppHost::window()->grab().save(QStringLiteral(EKYC_TEST_OUTPUT_DIR "/") + name);
}

QStringList ModuleHarness::checkLayoutAndSave(const QString& name) const {
    return LayoutCheck::checkAndPicture(platform::AppHost::window(), name);
}
