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
