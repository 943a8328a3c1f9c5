#include "platform/links/desktop_url_opener.h"

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <memory>

namespace platform {

QCoro::Task<bool> DesktopUrlOpener::canOpen(QUrl url) {
    // Only web addresses: nothing here should start a local program or open a local file.
    co_return url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

QCoro::Task<bool> DesktopUrlOpener::open(QUrl url) {
    if (!co_await canOpen(url)) {
        co_return false;
    }
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        co_return QDesktopServices::openUrl(url);
    }
    co_return co_await launch(launcher, url);
}

QCoro::Task<bool> DesktopUrlOpener::launch(QString launcher, QUrl url) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList arguments{url.toString(QUrl::FullyEncoded)};
    if (!co_await qCoro(process.get()).start(launcher, arguments, QIODevice::ReadOnly)) {
        co_return false;
    }
    if (process->state() != QProcess::NotRunning) {
        const auto ended = co_await qCoro(process.get(), &QProcess::finished,
                                          std::chrono::milliseconds(kLauncherWaitMs));
        if (!ended) {
            // The browser runs in the launcher's place and must outlive this call and the
            // module: the process object goes only once it has ended.
            QObject::connect(process.get(), &QProcess::finished, process.get(),
                             &QObject::deleteLater);
            process.release();
            co_return true;
        }
    }
    co_return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

}  // namespace platform
