#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "local_http_server.h"

// A fake onboarding service: a real HTTP server on 127.0.0.1 (an ephemeral port) that runs on its
// own thread while the object lives. A test scripts the answer of each request target and reads
// back every request the server received.
//
//     FakeOnboardingService service;
//     EKycConfig::setBaseUrl(service.baseUrl());
//     service.script("/user-api/lead-auth/public/api/register", 200, R"({"status":"SUCCESS"})");
//     ... call the client ...
//     QCOMPARE(service.requests().last().header("clientId"), "MOBILE_Qem/android");
//
// Targets are what the server sees: the path with its query, beginning with "/". (Qt 6.4 writes a
// request path that begins with "//" with one "/"; behind a base URL with a path of its own, such
// as baseUrl() + "gw/", a client path beginning with "/" arrives as "/gw//...".) A target without a
// script is answered 404 with a JSON envelope saying "FAIL".
class FakeOnboardingService {
public:
    using Answer = LocalHttpServer::Answer;
    using Part = LocalHttpServer::Part;
    using Request = LocalHttpServer::Request;
    using Tls = LocalHttpServer::Tls;

    FakeOnboardingService();
    explicit FakeOnboardingService(const Tls& tls);
    ~FakeOnboardingService();
    FakeOnboardingService(const FakeOnboardingService&) = delete;
    FakeOnboardingService& operator=(const FakeOnboardingService&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>/" ("https://..." over TLS)
    QString baseUrl() const;

    // Every later request to the target gets this answer (until scripted again).
    void script(const QString& target, Answer answer);
    void script(const QString& target, int status, const QByteArray& body, int delayMs = 0);

    // Later answers to the target, as scripted, come after the delay: a slow service.
    void setDelay(const QString& target, int delayMs);

    // Requests to the target are received (requests() lists them) but not answered until
    // release() or stop(): the test, not the machine's speed, decides which answer comes first.
    void hold(const QString& target);
    void release(const QString& target);

    // Runs after each request to the target has been answered, with the scripts to change: e.g. a
    // service that keeps what was sent and answers it back later. Runs on the server's thread.
    using Effect = std::function<void(const Request& request, QHash<QString, Answer>& answers)>;
    void onRequest(const QString& target, Effect effect);

    // The requests received so far, oldest first.
    QList<Request> requests() const;
    // The requests received for one target.
    QList<Request> requestsTo(const QString& target) const;
    void clearRequests();

    // Stops listening (a later connection is refused); the destructor calls it.
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<LocalHttpServer> server_;
};
