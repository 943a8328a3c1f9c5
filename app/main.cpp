/*
 * Starts the desktop host of the module. It reads the options, applies them to the module's
 * configuration and store, writes the partner and campaign codes into the store, and logs events
 * sent on the "event" channel. It then starts ekyc::main without waiting on it. With sign-in parts
 * it drives the pages through HostSignIn and may save a screenshot afterwards. With only a
 * screenshot path it grabs the window after a delay and quits.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "ekyc/main.h"
#include "ekyc/utils/ekyc_config.h"
#include "host_options.h"
#include "host_sign_in.h"
#include "platform/async/unawaited.h"
#include "platform/device/device_info.h"
#include "platform/host/method_channel.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/app_host.h"
#include "platform/ui/application_shell.h"
#include "platform/ui/navigator.h"

namespace {

// An empty value leaves the module's own default in place. The iOS flavour is only ever set here,
// never cleared.
void configure(const HostOptions& options) {
    if (!options.baseUrl.isEmpty()) {
        ekyc::EKycConfig::setBaseUrl(options.baseUrl);
    }
    if (!options.partnerKey.isEmpty()) {
        ekyc::EKycConfig::setPartnerKey(options.partnerKey);
    }
    if (!options.storePath.isEmpty()) {
        platform::KeyValueStore::setFilePath(options.storePath);
    }
    if (options.ios) {
        platform::DeviceInfo::setFlavour(platform::PlatformFlavour::IOS);
    }
}

// The parameters are taken by value, so the coroutine frame holds its own copies after the
// caller's temporaries are gone.
QCoro::Task<> storeEntry(QString key, QString value) {
    co_await platform::KeyValueStore::instance().setString(key, value);
}

// The host app writes its own entries into the shared store before the module starts.
void writeHostEntries(const HostOptions& options) {
    if (!options.partnerCode.isEmpty()) {
        platform::unawaited(storeEntry(QStringLiteral("PARTNER_CODE"), options.partnerCode));
    }
    if (!options.campaignCode.isEmpty()) {
        platform::unawaited(storeEntry(QStringLiteral("CAMPAIGN_CODE"), options.campaignCode));
    }
}

void listenToModuleEvents() {
    platform::MethodChannel::setHostHandler(
        QStringLiteral("event"), [](const QString& method, const QVariant& argument) {
            qInfo().noquote() << "host received event" << method << argument.toString();
            // Every event gets an empty QVariant as its reply.
            return QVariant();
        });
}

// The class names of the pages on the navigator, bottom first: "EKycStepOne > EKycOtp".
QString pageStack() {
    auto* shell = qobject_cast<platform::ApplicationShell*>(platform::AppHost::root());
    QStringList names;
    // Without an application shell at the root, the loop runs over an empty list and the result is
    // an empty string.
    for (platform::Page* page : shell ? shell->navigator()->pages() : QList<platform::Page*>()) {
        names << page->objectName();
    }
    return names.join(QStringLiteral(" > "));
}

void saveScreenshotAndQuit(const QString& file) {
    // The grab runs on the event loop 1500 ms after this call, so whatever page is showing by then
    // is what gets saved.
    QTimer::singleShot(1500, [file] {
        // Creates the target folder first, so a path into a folder that does not exist yet can
        // still be saved.
        QDir().mkpath(QFileInfo(file).absolutePath());
        const bool saved = platform::AppHost::window()->grab().save(file);
        qInfo().noquote() << (saved ? "saved" : "could not save") << file << "showing"
                          << pageStack();
        // The exit status is 0 when the PNG was written and 1 otherwise.
        QApplication::exit(saved ? 0 : 1);
    });
}

void signIn(const HostOptions& options) {
    // The walker is parented to the application object, which deletes it at shutdown. main only
    // calls this when signIn is non-empty, and parse guarantees it then has three parts.
    auto* walker = new HostSignIn(options.signIn[0], options.signIn[1], options.signIn[2],
                                  QCoreApplication::instance());
    QObject::connect(walker, &HostSignIn::finished, [screenshot = options.screenshot](bool done) {
        // Without a screenshot path, the host keeps running after the walk ends, whether or not it
        // reached the next page.
        qInfo().noquote() << (done ? "signed in, showing" : "sign-in stopped at") << pageStack();
        if (!screenshot.isEmpty()) {
            saveScreenshotAndQuit(screenshot);
        }
    });
    walker->start();
}

}  // namespace

int main(int argc, char** argv) {
    // The contract page's web view needs contexts shared before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ekyc_host"));
    // parse may end the process here, for help or for a malformed sign-in value.
    const HostOptions options = HostOptions::parse(app);
    configure(options);
    writeHostEntries(options);
    listenToModuleEvents();
    platform::unawaited(ekyc::main());
    // When both options are given, the screenshot waits for the sign-in walk to finish rather than
    // being taken on start.
    if (!options.signIn.isEmpty()) {
        signIn(options);
    } else if (!options.screenshot.isEmpty()) {
        saveScreenshotAndQuit(options.screenshot);
    }
    return QApplication::exec();
}
