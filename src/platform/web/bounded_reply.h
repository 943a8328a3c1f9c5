#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;
class QNetworkRequest;

namespace platform {

// Reads one network answer as it arrives: an answer longer than its limit, by its Content-Length
// or by the bytes received, is aborted at once. The body is taken from the reply a small piece at
// a time, so memory stays near the limit whatever comes. A redirect is an answer like any other:
// RedirectHop says whether to send the next request.
//
// Written against Qt 6.4, it leans on how Qt gets a request to its network thread (measured; the
// class's own test fails, as a reply read whole, when that changes):
// - The network thread reads no further ahead than the reply's read buffer, but takes the buffer's
//   size only when it is set after the request got there. A GET gets there inside
//   QNetworkAccessManager::get, a request with a body (bytes or multipart) from one call queued to
//   the reply. So the size is set at once, and again right after each queued call the reply takes
//   before the answer's headers: no count of those calls is kept.
// - Qt's own redirect following would queue one more call before each next request (two under
//   its user-verified policy); under prepare()'s manual policy every hop is a new request instead.
// - Over HTTP/2 the stream is read whole, and a compressed answer is inflated before it is
//   counted: prepare() asks for HTTP/1.1 and for the answer as it is.
class BoundedReply : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Finished, TooLarge };

    // Leaves redirects to the caller and asks for the answer as it is; call it on the request
    // before sending.
    static void prepare(QNetworkRequest& request);

    // Watches the reply, whose request went through prepare(); the reply stays the caller's.
    BoundedReply(QNetworkReply* reply, qint64 limitBytes);

    Outcome outcome() const { return outcome_; }
    // The body received, once the reply has Finished.
    const QByteArray& body() const { return body_; }
    qint64 limitBytes() const { return limit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void stop(Outcome outcome);

    QPointer<QNetworkReply> reply_;
    qint64 limit_;
    Outcome outcome_ = Outcome::Running;
    QByteArray body_;
    bool awaitingHeaders_ = true;
};

}  // namespace platform
