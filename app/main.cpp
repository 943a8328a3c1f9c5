#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "ekyc/main.h"
#include "ekyc/utils/ekyc_config.h"
#include "host_options.h"
#include "platform/async/unawaited.h"
#include "platform/device/device_info.h"
#include "platform/host/method_channel.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/app_host.h"

namespace {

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
            return QVariant();
        });
}

void saveScreenshotAndQuit(const QString& file) {
    QTimer::singleShot(1500, [file] {
        QDir().mkpath(QFileInfo(file).absolutePath());
        const bool saved = platform::AppHost::window()->grab().save(file);
        qInfo().noquote() << (saved ? "saved" : "could not save") << file;
        QApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    // The contract page's web view needs contexts shared before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ekyc_host"));
    const HostOptions options = HostOptions::parse(app);
    configure(options);
    writeHostEntries(options);
    listenToModuleEvents();
    platform::unawaited(ekyc::main());
    if (!options.screenshot.isEmpty()) {
        saveScreenshotAndQuit(options.screenshot);
    }
    return QApplication::exec();
}
