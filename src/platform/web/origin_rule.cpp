/*
 * Decides where requests and redirects may go by comparing the scheme, host and port of addresses.
 */
#include "platform/web/origin_rule.h"

#include <QHostAddress>

namespace platform {

namespace {

int portOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // A scheme with no default port gives -1, so two such addresses with no written port count as
    // having the same port.
    const int fallback = scheme == QLatin1String("https")  ? 443
                         : scheme == QLatin1String("http") ? 80
                                                           : -1;
    return url.port(fallback);
}

}  // namespace

bool OriginRule::isTransportAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    if (scheme != QLatin1String("http")) {
        return false;
    }
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

bool OriginRule::isSameOrigin(const QUrl& origin, const QUrl& url) {
    if (!origin.isValid() || !url.isValid() || origin.host().isEmpty()) {
        return false;
    }
    return url.scheme().compare(origin.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           portOf(url) == portOf(origin);
}

bool OriginRule::allowsRedirect(const QUrl& from, const QUrl& to) {
    return isSameOrigin(from, to) && isTransportAllowed(to);
}

}  // namespace platform
