#pragma once

#include <QString>
#include <QUrl>

class QNetworkReply;

namespace platform {

// What a finished answer asks of its request: nothing (it is the answer), or one more hop. The
// module follows redirects itself, one new request per hop, so each hop is judged by OriginRule
// before anything is sent to it: within the origin of the first address, over a transport the
// rule allows, and at most kMaxHops of them, which ends a loop. (Qt 6.4 cannot carry a chain
// itself: its user-verified policy ends one of three hops or more as a status 100 with no body,
// and its other policies lose a POST that a second 307 or 308 sends on.)
class RedirectHop {
public:
    enum class Verdict { NotARedirect, Follow, Refuse, TooMany };
    // Qt's own bound.
    static constexpr int kMaxHops = 50;

    // Of the finished reply to a request that has followed hopsSoFar redirects from origin.
    static RedirectHop of(const QNetworkReply& reply, const QUrl& origin, int hopsSoFar);

    Verdict verdict = Verdict::NotARedirect;
    int status = 0;
    // The address redirected to, resolved against the reply's.
    QUrl target;
    // 307 and 308 send the same method and body on; the others a GET.
    bool keepsBody = false;

    // The target's host, or its scheme when it has none: the rest of an address may carry a token.
    QString targetHost() const;
};

}  // namespace platform
