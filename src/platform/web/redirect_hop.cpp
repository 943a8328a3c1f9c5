/*
 * Reads one reply's status and Location header and judges whether the redirect may be followed
 * from the origin first asked for.
 */
#include "platform/web/redirect_hop.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "platform/web/origin_rule.h"

namespace platform {

RedirectHop RedirectHop::of(const QNetworkReply& reply, const QUrl& origin, int hopsSoFar) {
    RedirectHop hop;
    hop.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (hop.status < 300 || hop.status >= 400 || !reply.hasRawHeader("Location")) {
        return hop;
    }
    // A relative Location is resolved against the reply's own address: a Location of c on a reply
    // for the path /a/b gives /a/c on the same host.
    hop.target = reply.url().resolved(QUrl::fromEncoded(reply.rawHeader("Location")));
    // Only 307 and 308 mark the request's body as kept.
    hop.keepsBody = hop.status == 307 || hop.status == 308;
    if (!OriginRule::allowsRedirect(origin, hop.target)) {
        hop.verdict = Verdict::Refuse;
    } else {
        hop.verdict = hopsSoFar < kMaxHops ? Verdict::Follow : Verdict::TooMany;
    }
    return hop;
}

QString RedirectHop::targetHost() const {
    return target.host().isEmpty() ? target.scheme() : target.host();
}

}  // namespace platform
