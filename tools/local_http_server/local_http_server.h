#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// A real HTTP server on 127.0.0.1 that answers every request with what its handler returns. It
// listens on its own threads while the object lives; the handler may be called from several of
// them at once.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        // Waited on the server's thread before answering, or until the server stops: a stalled
        // route never holds up the end of a test.
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers;  // extra answer headers, e.g. "Set-Cookie"
        // When not 0: the body is `body` repeated to this many bytes (kEndless: for as long as
        // the client reads), made while it is sent and framed as `framing` says.
        qint64 streamedBytes = 0;
        enum class Framing { ContentLength, Chunked, UntilClose } framing = Framing::ContentLength;
        static constexpr qint64 kEndless = -1;
        // When set, counts the streamed bytes as the connection takes them: how far the answer got
        // ahead of a client that stops reading.
        std::shared_ptr<std::atomic<qint64>> streamedSoFar;
    };

    struct Part {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray content;
    };

    struct Request {
        QString method;
        QString target;  // path with query, as received
        // Names in lower case. A header whose value is empty is missing: the HTTP library drops it.
        QHash<QString, QString> headers;
        QByteArray body;    // for a multipart request, see parts
        QList<Part> parts;  // multipart/form-data parts

        // The header's value, "" when absent; any letter case.
        QString header(const QString& name) const;
        bool hasHeader(const QString& name) const;
        const Part* part(const QString& name) const;
        // The target without its query.
        QString path() const;
        // A query value of the target, "" when absent; taken as it stands (not decoded).
        QString query(const QString& name) const;
    };

    // A certificate and its private key (PEM files) make the server answer over TLS.
    struct Tls {
        QString certificateFile;
        QString privateKeyFile;
    };

    using Handler = std::function<Answer(const Request&)>;

    // Listens on the given port, or on a free one when it is 0.
    explicit LocalHttpServer(Handler handler, int port = 0);
    LocalHttpServer(Handler handler, const Tls& tls);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>/" ("https://..." over TLS)
    QString baseUrl() const;

    // Stops listening (a later connection is refused); the destructor calls it.
    void stop();

private:
    void start(int port);

    struct State;
    std::unique_ptr<State> state_;
};
