#include "local_http_server.h"

// The same switches the packaged library was built with, so that both see the same types.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

LocalHttpServer::Request requestOf(const httplib::Request& in) {
    LocalHttpServer::Request request;
    request.method = text(in.method);
    request.target = text(in.target);
    for (const auto& [name, value] : in.headers) {
        // Header names are stored in lower case, so header() and hasHeader() match names without
        // regard to case.
        request.headers.insert(text(name).toLower(), text(value));
    }
    request.body = QByteArray::fromStdString(in.body);
    // Each multipart file becomes one part holding its field name, file name, content type and
    // content.
    for (const auto& [name, file] : in.files) {
        request.parts.append({text(file.name), text(file.filename), text(file.content_type),
                              QByteArray::fromStdString(file.content)});
    }
    return request;
}

}  // namespace

// State is shared between the owning object and the server thread. The route handler keeps a raw
// pointer to it, which stays valid because stop() joins the thread before state_ is destroyed.
struct LocalHttpServer::State {
    Handler handler;
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    std::thread thread;
    int port = 0;
    // Cuts a delayed answer short when the server stops.
    mutable std::mutex mutex;
    mutable std::condition_variable stopped;
    bool stopping = false;

    void handle(const httplib::Request& in, httplib::Response& out) const {
        // The handler runs on the server thread, once per request.
        const Answer answer = handler(requestOf(in));
        if (answer.delayMs > 0) {
            std::unique_lock lock(mutex);
            // The wait ends after delayMs or as soon as stop() sets stopping and notifies,
            // whichever comes first.
            stopped.wait_for(lock, std::chrono::milliseconds(answer.delayMs),
                             [this] { return stopping; });
        }
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            out.set_header(name.toStdString(), value.toStdString());
        }
        // Streaming needs both a byte count and a body to repeat; otherwise the body is sent
        // whole.
        if (answer.streamedBytes != 0 && !answer.body.isEmpty()) {
            stream(answer, out);
            return;
        }
        out.set_content(answer.body.toStdString(), answer.contentType.toStdString());
    }

    // Sends the repeated body a piece at a time, so that no answer is ever held whole, and stops
    // when the client goes or the server stops.
    void stream(const Answer& answer, httplib::Response& out) const {
        using Framing = Answer::Framing;
        std::string piece;
        // Repeats the body until the piece reaches at least 64 KiB. A 10-byte body, for example,
        // is repeated 6554 times into 65540 bytes.
        while (piece.size() < 64 * 1024) {
            piece += answer.body.toStdString();
        }
        const qint64 total = answer.streamedBytes;
        const auto counter = answer.streamedSoFar;
        const auto write = [this, piece, total, counter](size_t offset, httplib::DataSink& sink) {
            if (isStopping()) {
                return false;
            }
            // With a finite total, each write is capped to the bytes still owed. For a total of
            // 100000 and a 65540-byte piece, the first write sends 65540 bytes, the second sends
            // 34460, and the third ends the stream.
            if (total != Answer::kEndless && qint64(offset) >= total) {
                sink.done();
                return true;
            }
            const size_t size = total == Answer::kEndless
                                    ? piece.size()
                                    : std::min<size_t>(piece.size(), size_t(total) - offset);
            if (!sink.write(piece.data(), size)) {
                return false;
            }
            // The shared counter lets the caller watch how many bytes have been sent.
            if (counter) {
                *counter += qint64(size);
            }
            return true;
        };
        const std::string type = answer.contentType.toStdString();
        // Content-Length framing needs a known size, so an endless answer that asks for it falls
        // back to chunked framing.
        if (answer.framing == Framing::ContentLength && total != Answer::kEndless) {
            out.set_content_provider(size_t(total), type,
                                     [write](size_t offset, size_t, httplib::DataSink& sink) {
                                         return write(offset, sink);
                                     });
        } else if (answer.framing == Framing::UntilClose) {
            out.set_content_provider(type, write);
        } else {
            out.set_chunked_content_provider(type, write);
        }
    }

    bool isStopping() const {
        std::lock_guard lock(mutex);
        return stopping;
    }
};

LocalHttpServer::LocalHttpServer(Handler handler, int port) : state_(std::make_unique<State>()) {
    state_->handler = std::move(handler);
    state_->server = std::make_unique<httplib::Server>();
    start(port);
}

LocalHttpServer::LocalHttpServer(Handler handler, const Tls& tls)
    : state_(std::make_unique<State>()) {
    state_->handler = std::move(handler);
    state_->server =
        std::make_unique<httplib::SSLServer>(tls.certificateFile.toLocal8Bit().constData(),
                                             tls.privateKeyFile.toLocal8Bit().constData());
    state_->tls = true;
    // A certificate or key that cannot be used leaves the server invalid; the constructor throws
    // instead of starting.
    if (!state_->server->is_valid()) {
        throw std::runtime_error("LocalHttpServer: cannot use the certificate");
    }
    start(0);
}

void LocalHttpServer::start(int port) {
    const State* state = state_.get();
    httplib::Server& server = *state_->server;
    const auto handler = [state](const httplib::Request& in, httplib::Response& out) {
        state->handle(in, out);
    };
    // The catch-all pattern sends every path of these five methods to the one handler.
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    // One request per connection: stopping never waits for an idle kept-alive connection.
    server.set_keep_alive_max_count(1);
    if (port == 0) {
        // Port 0 asks the system for a free port. A failed bind to a given port is stored as -1,
        // and both failures throw below.
        state_->port = server.bind_to_any_port("127.0.0.1");
    } else {
        state_->port = server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (state_->port <= 0) {
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() only reaches a server that runs: wait for it (bounded).
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalHttpServer::~LocalHttpServer() {
    stop();
}

void LocalHttpServer::stop() {
    // Only a server whose thread is still joinable is stopped, and join() makes the thread
    // unjoinable, so a second call, such as the one from the destructor, does nothing.
    if (state_->thread.joinable()) {
        {
            std::lock_guard lock(state_->mutex);
            // The flag is set under the lock before notifying, so a delayed handler cannot miss
            // the wake-up, and streams see the flag at their next write.
            state_->stopping = true;
        }
        state_->stopped.notify_all();
        state_->server->stop();
        state_->thread.join();
    }
}

int LocalHttpServer::port() const {
    return state_->port;
}

QString LocalHttpServer::baseUrl() const {
    // The URL ends with a slash, so callers can append paths directly.
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(state_->tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(state_->port);
}

QString LocalHttpServer::Request::header(const QString& name) const {
    return headers.value(name.toLower());
}

bool LocalHttpServer::Request::hasHeader(const QString& name) const {
    return headers.contains(name.toLower());
}

const LocalHttpServer::Part* LocalHttpServer::Request::part(const QString& name) const {
    for (const Part& candidate : parts) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

QString LocalHttpServer::Request::path() const {
    return target.section(QLatin1Char('?'), 0, 0);
}

QString LocalHttpServer::Request::query(const QString& name) const {
    const QString query = target.section(QLatin1Char('?'), 1);
    // Returns the value of the first pair with the given name. A missing name, or a pair with no
    // '=', yields an empty string.
    for (const QString& pair : query.split(QLatin1Char('&'))) {
        if (pair.section(QLatin1Char('='), 0, 0) == name) {
            return pair.section(QLatin1Char('='), 1);
        }
    }
    return {};
}
