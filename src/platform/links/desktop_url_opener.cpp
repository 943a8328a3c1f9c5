#include "platform/links/desktop_url_opener.h"

#include <QDesktopServices>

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
    co_return QDesktopServices::openUrl(url);
}

}  // namespace platform
