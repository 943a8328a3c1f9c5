/*
 * Keeps a web engine page on one origin: each navigation request is checked with OriginRule's
 * redirect test, a refused address is appended to refused_ and logged by its host (or its scheme
 * when it has no host), and a request for a new window gets no page.
 */
#include "platform/web/restricted_web_page.h"

#include "platform/log/debug_log.h"
#include "platform/web/origin_rule.h"

namespace platform {

RestrictedWebPage::RestrictedWebPage(const QUrl& origin, QObject* parent)
    : QWebEnginePage(parent), origin_(origin) {}

bool RestrictedWebPage::allows(const QUrl& origin, const QUrl& url) {
    return OriginRule::allowsRedirect(origin, url);
}

bool RestrictedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
    if (allows(origin_, url)) {
        return true;
    }
    refused_ << url;
    // The host only: the rest of an address may carry the token.
    DebugLog::print(QStringLiteral("Web page: %1 to %2 refused")
                        .arg(type == NavigationTypeRedirect ? QStringLiteral("redirect")
                                                            : QStringLiteral("navigation"),
                             url.host().isEmpty() ? url.scheme() : url.host()));
    return false;
}

QWebEnginePage* RestrictedWebPage::createWindow(WebWindowType) {
    return nullptr;
}

}  // namespace platform
