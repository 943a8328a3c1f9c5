#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;
class QNetworkRequest;

namespace platform {

// Reads one network answer under two rules, as it arrives: a redirect is followed only where
// OriginRule allows it (nothing is sent to any other address), and an answer longer than its
// limit, by its Content-Length or by the bytes received, is aborted at once. The body is taken
// from the reply a small piece at a time, so memory stays near the limit whatever comes.
class BoundedReply : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Finished, RedirectRefused, TooLarge };

    // Lets the reply ask before following a redirect; call it on the request before sending.
    static void prepare(QNetworkRequest& request);

    // Watches the reply, whose request went through prepare(); the reply stays the caller's.
    BoundedReply(QNetworkReply* reply, qint64 limitBytes);

    Outcome outcome() const { return outcome_; }
    // The body received, once the reply has Finished.
    const QByteArray& body() const { return body_; }
    qint64 limitBytes() const { return limit_; }
    // Of a refused redirect: the redirect's status code and the refused address's host.
    int redirectStatus() const { return redirectStatus_; }
    QString refusedHost() const { return refusedHost_; }

private:
    void limitReadAhead(int queuedCalls);
    void onRedirected(const QUrl& target);
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void refuse(const QUrl& target);
    void stop(Outcome outcome);

    QPointer<QNetworkReply> reply_;
    qint64 limit_;
    Outcome outcome_ = Outcome::Running;
    QByteArray body_;
    int redirectStatus_ = 0;
    QString refusedHost_;
};

}  // namespace platform
