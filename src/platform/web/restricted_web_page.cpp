#include "platform/web/restricted_web_page.h"

namespace platform {

namespace {

int portOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const int fallback = scheme == QLatin1String("https")  ? 443
                         : scheme == QLatin1String("http") ? 80
                                                           : -1;
    return url.port(fallback);
}

}  // namespace

RestrictedWebPage::RestrictedWebPage(const QUrl& origin, QObject* parent)
    : QWebEnginePage(parent), origin_(origin) {}

bool RestrictedWebPage::allows(const QUrl& origin, const QUrl& url) {
    if (!origin.isValid() || !url.isValid() || origin.host().isEmpty()) {
        return false;
    }
    return url.scheme().compare(origin.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           portOf(url) == portOf(origin);
}

bool RestrictedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (allows(origin_, url)) {
        return true;
    }
    refused_ << url;
    return false;
}

QWebEnginePage* RestrictedWebPage::createWindow(WebWindowType) {
    return nullptr;
}

}  // namespace platform
