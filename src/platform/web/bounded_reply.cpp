#include "platform/web/bounded_reply.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "platform/web/origin_rule.h"

namespace platform {

namespace {

// What the network layer may hold for the reply before the body is taken from it.
constexpr qint64 kPieceBytes = 64 * 1024;

}  // namespace

void BoundedReply::prepare(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // A compressed answer is inflated by the network layer before the limit sees it, a small
    // answer into a huge one at once: answers come as they are.
    request.setRawHeader("Accept-Encoding", "identity");
    // Qt reads an HTTP/2 stream whole, whatever the reply's read buffer: HTTP/1.1 reads no further
    // ahead than the body taken.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

BoundedReply::BoundedReply(QNetworkReply* reply, qint64 limitBytes)
    : QObject(reply), reply_(reply), limit_(limitBytes) {
    connect(reply, &QNetworkReply::redirected, this, &BoundedReply::onRedirected);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::onMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::onFinished);
    // A request with a body starts from one queued call.
    limitReadAhead(1);
}

// Qt hands the read buffer size to its network thread only when it changes after the request got
// there; a request that gets there from queued calls would have its answer read whole ahead of us.
// Those calls are run first, so the size follows the request before any of the answer comes.
void BoundedReply::limitReadAhead(int queuedCalls) {
    for (int call = 0; call < queuedCalls; ++call) {
        QCoreApplication::sendPostedEvents(reply_, QEvent::MetaCall);
    }
    reply_->setReadBufferSize(kPieceBytes);
}

void BoundedReply::onRedirected(const QUrl& target) {
    if (outcome_ != Outcome::Running) {
        return;
    }
    if (OriginRule::allowsRedirect(reply_->request().url(), target)) {
        // The redirect's own body is no part of the answer.
        body_.clear();
        emit reply_->redirectAllowed();
        // Following a redirect takes two: the follow, then the new request.
        limitReadAhead(2);
        return;
    }
    refuse(target);
}

void BoundedReply::refuse(const QUrl& target) {
    redirectStatus_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    refusedHost_ = target.host().isEmpty() ? target.scheme() : target.host();
    stop(Outcome::RedirectRefused);
}

void BoundedReply::onMetaDataChanged() {
    if (outcome_ != Outcome::Running) {
        return;
    }
    bool declared = false;
    const qint64 length =
        reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    // A redirect's length says nothing of the answer that follows it.
    if (declared && length > limit_ &&
        reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).isNull()) {
        stop(Outcome::TooLarge);
    }
}

void BoundedReply::onReadyRead() {
    if (outcome_ != Outcome::Running) {
        return;
    }
    while (reply_->bytesAvailable() > 0) {
        const qint64 room = limit_ + 1 - body_.size();
        body_ += reply_->read(qMin(room, kPieceBytes));
        if (body_.size() > limit_) {
            stop(Outcome::TooLarge);
            return;
        }
    }
}

void BoundedReply::onFinished() {
    if (outcome_ != Outcome::Running) {
        return;
    }
    // A redirect the network layer does not follow itself, e.g. to another scheme, is no answer.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400 && reply_->hasRawHeader("Location")) {
        refuse(reply_->url().resolved(QUrl::fromEncoded(reply_->rawHeader("Location"))));
        return;
    }
    onReadyRead();
    if (outcome_ == Outcome::Running) {
        outcome_ = Outcome::Finished;
    }
}

void BoundedReply::stop(Outcome outcome) {
    outcome_ = outcome;
    body_ = QByteArray();
    reply_->abort();
}

}  // namespace platform
