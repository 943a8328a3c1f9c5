#pragma once

#include <QUrl>

namespace platform {

// Where the module's requests may go. Plain HTTP reaches only a loopback address (a service on
// this machine); everything else goes over HTTPS. A redirect is followed only to the origin
// (scheme, host and port) of the address first asked for, and only where the transport rule
// holds for it: it carries the customer's token and data.
class OriginRule {
public:
    static bool isTransportAllowed(const QUrl& url);
    // Same scheme, host and port (the scheme's default port when none is written).
    static bool isSameOrigin(const QUrl& origin, const QUrl& url);
    static bool allowsRedirect(const QUrl& from, const QUrl& to);
};

}  // namespace platform
