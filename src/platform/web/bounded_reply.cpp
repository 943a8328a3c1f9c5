#include "platform/web/bounded_reply.h"

#include <QEvent>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

namespace {

// What the network layer may hold for the reply before the body is taken from it.
constexpr qint64 kPieceBytes = 64 * 1024;

}  // namespace

void BoundedReply::prepare(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // A compressed answer is inflated by the network layer before the limit sees it, a small
    // answer into a huge one at once: answers come as they are.
    request.setRawHeader("Accept-Encoding", "identity");
    // Qt reads an HTTP/2 stream whole, whatever the reply's read buffer: HTTP/1.1 reads no further
    // ahead than the body taken.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

BoundedReply::BoundedReply(QNetworkReply* reply, qint64 limitBytes)
    : QObject(reply), reply_(reply), limit_(limitBytes) {
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::onMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::onFinished);
    // A request without a body is with the network thread already.
    reply->setReadBufferSize(kPieceBytes);
    reply->installEventFilter(this);
}

// Until the answer's headers, each call queued to the reply is run here, in its turn, and the read
// buffer size set again right after it: the call that gets the request to the network thread is
// followed by the size before any answer can come (see the header).
bool BoundedReply::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MetaCall || !awaitingHeaders_) {
        return false;
    }
    const QPointer<BoundedReply> self(this);
    watched->event(event);
    if (self && reply_ && awaitingHeaders_) {
        reply_->setReadBufferSize(kPieceBytes);
    }
    return true;
}

void BoundedReply::onMetaDataChanged() {
    awaitingHeaders_ = false;
    if (outcome_ != Outcome::Running) {
        return;
    }
    bool declared = false;
    const qint64 length =
        reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    if (declared && length > limit_) {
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
    awaitingHeaders_ = false;
    if (outcome_ != Outcome::Running) {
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
