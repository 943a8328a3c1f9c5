#include "platform/web/bounded_reply.h"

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
    reply->setReadBufferSize(kPieceBytes);
    reply->installEventFilter(this);
    connect(reply, &QNetworkReply::redirected, this, &BoundedReply::onRedirected);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::onMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::onFinished);
}

// Qt hands the read buffer size to its network thread only when it changes after the request got
// there; a request with a body, or one that follows a redirect, gets there from the event loop,
// later than the size was set, and its answer would be read whole ahead of us. Each step the reply
// takes before the answer's headers may be that one: the size is set again after it.
bool BoundedReply::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MetaCall && awaitingHeaders_ && !limitPending_) {
        limitPending_ = true;
        QMetaObject::invokeMethod(this, &BoundedReply::limitReadAhead, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void BoundedReply::limitReadAhead() {
    limitPending_ = false;
    if (reply_ && outcome_ == Outcome::Running) {
        reply_->setReadBufferSize(kPieceBytes);
    }
}

void BoundedReply::onRedirected(const QUrl& target) {
    if (outcome_ != Outcome::Running) {
        return;
    }
    if (OriginRule::allowsRedirect(reply_->request().url(), target)) {
        // The redirect's own body is no part of the answer.
        body_.clear();
        awaitingHeaders_ = true;
        emit reply_->redirectAllowed();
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
    awaitingHeaders_ = false;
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
