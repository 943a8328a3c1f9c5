#include "support/fake_onboarding_service.h"

// The same switches the packaged library was built with, so that both see the same types.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

struct FakeOnboardingService::State {
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    // Cuts a delayed answer short when the service stops.
    std::condition_variable stopped;
    bool stopping = false;
    QHash<QString, Answer> answers;
    QList<Request> received;

    void handle(const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.method = text(in.method);
        request.target = text(in.target);
        for (const auto& [name, value] : in.headers) {
            request.headers.insert(text(name).toLower(), text(value));
        }
        request.body = QByteArray::fromStdString(in.body);
        for (const auto& [name, file] : in.files) {
            request.parts.append({text(file.name), text(file.filename), text(file.content_type),
                                  QByteArray::fromStdString(file.content)});
        }

        Answer answer;
        {
            std::lock_guard lock(mutex);
            received.append(request);
            const auto found = answers.constFind(request.target);
            if (found != answers.constEnd()) {
                answer = *found;
            } else {
                answer = {404,
                          R"({"status":"FAIL","code":"NOT_SCRIPTED","message":"not scripted"})"};
            }
        }
        if (answer.delayMs > 0) {
            std::unique_lock lock(mutex);
            stopped.wait_for(lock, std::chrono::milliseconds(answer.delayMs),
                             [this] { return stopping; });
        }
        out.status = answer.status;
        out.set_content(answer.body.toStdString(), answer.contentType.toStdString());
    }
};

FakeOnboardingService::FakeOnboardingService() : state_(std::make_unique<State>()) {
    state_->server = std::make_unique<httplib::Server>();
    start();
}

FakeOnboardingService::FakeOnboardingService(const Tls& tls) : state_(std::make_unique<State>()) {
    state_->server =
        std::make_unique<httplib::SSLServer>(tls.certificateFile.toLocal8Bit().constData(),
                                             tls.privateKeyFile.toLocal8Bit().constData());
    state_->tls = true;
    if (!state_->server->is_valid()) {
        throw std::runtime_error("FakeOnboardingService: cannot use the certificate");
    }
    start();
}

void FakeOnboardingService::start() {
    State* state = state_.get();
    httplib::Server& server = *state->server;
    const auto handler = [state](const httplib::Request& in, httplib::Response& out) {
        state->handle(in, out);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    // One request per connection: stopping never waits for an idle kept-alive connection.
    server.set_keep_alive_max_count(1);
    state->port = server.bind_to_any_port("127.0.0.1");
    if (state->port <= 0) {
        throw std::runtime_error("FakeOnboardingService: cannot listen on 127.0.0.1");
    }
    state->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() only reaches a server that runs: wait for it (bounded).
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeOnboardingService::~FakeOnboardingService() {
    stop();
}

void FakeOnboardingService::stop() {
    if (state_->thread.joinable()) {
        {
            std::lock_guard lock(state_->mutex);
            state_->stopping = true;
        }
        state_->stopped.notify_all();
        state_->server->stop();
        state_->thread.join();
    }
}

int FakeOnboardingService::port() const {
    return state_->port;
}

QString FakeOnboardingService::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(state_->tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(state_->port);
}

void FakeOnboardingService::script(const QString& target, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers.insert(target, std::move(answer));
}

void FakeOnboardingService::script(const QString& target, int status, const QByteArray& body,
                                   int delayMs) {
    script(target, Answer{status, body, "application/json", delayMs});
}

QList<FakeOnboardingService::Request> FakeOnboardingService::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

QList<FakeOnboardingService::Request> FakeOnboardingService::requestsTo(
    const QString& target) const {
    QList<Request> found;
    for (const Request& request : requests()) {
        if (request.target == target) {
            found.append(request);
        }
    }
    return found;
}

void FakeOnboardingService::clearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->received.clear();
}

QString FakeOnboardingService::Request::header(const QString& name) const {
    return headers.value(name.toLower());
}

bool FakeOnboardingService::Request::hasHeader(const QString& name) const {
    return headers.contains(name.toLower());
}

const FakeOnboardingService::Part* FakeOnboardingService::Request::part(const QString& name) const {
    for (const Part& candidate : parts) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}
