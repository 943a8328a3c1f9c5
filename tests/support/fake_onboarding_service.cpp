/*
 * Serves scripted answers from a LocalHttpServer whose handler runs State::answer on the server's
 * thread, while the test thread scripts, holds and reads requests through the same State. One
 * mutex guards every table in State. Under that lock, answer records the request, waits while its
 * target is held, takes the scripted answer or a 404 envelope, and then runs the target's effect.
 */
#include "support/fake_onboarding_service.h"

#include <QSet>
#include <condition_variable>
#include <mutex>

struct FakeOnboardingService::State {
    mutable std::mutex mutex;
    QHash<QString, Answer> answers;
    QHash<QString, Effect> effects;
    QList<Request> received;
    QSet<QString> held;
    std::condition_variable released;
    bool stopping = false;

    Answer answer(const Request& request) {
        std::unique_lock lock(mutex);
        received.append(request);
        // The wait drops the mutex, so the test can script, release or read requests meanwhile;
        // stopping ends every wait at shutdown whatever is still held.
        released.wait(lock, [&] { return stopping || !held.contains(request.target); });
        const auto found = answers.constFind(request.target);
        const Answer given =
            found != answers.constEnd()
                ? *found
                : Answer{404,
                         R"({"status":"FAIL","code":"NOT_SCRIPTED","message":"not scripted"})"};
        // The answer was copied before the effect runs, so an effect that rescripts this target
        // changes only later requests. The effect runs with the mutex still held, so it must not
        // call this object's locking methods.
        const auto effect = effects.constFind(request.target);
        if (effect != effects.constEnd()) {
            (*effect)(request, answers);
        }
        return given;
    }
};

// state_ is declared before server_, so State exists before the handler can reach it, and server_
// is destroyed before State.
FakeOnboardingService::FakeOnboardingService()
    : state_(std::make_unique<State>()),
      server_(std::make_unique<LocalHttpServer>(
          [state = state_.get()](const Request& request) { return state->answer(request); })) {}

FakeOnboardingService::FakeOnboardingService(const Tls& tls)
    : state_(std::make_unique<State>()),
      server_(std::make_unique<LocalHttpServer>(
          [state = state_.get()](const Request& request) { return state->answer(request); }, tls)) {
}

FakeOnboardingService::~FakeOnboardingService() {
    stop();
}

void FakeOnboardingService::stop() {
    {
        // Setting stopping under the lock means a waiter cannot miss it between testing its
        // predicate and going to sleep.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->released.notify_all();
    server_->stop();
}

int FakeOnboardingService::port() const {
    return server_->port();
}

QString FakeOnboardingService::baseUrl() const {
    return server_->baseUrl();
}

void FakeOnboardingService::script(const QString& target, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers.insert(target, std::move(answer));
}

void FakeOnboardingService::script(const QString& target, int status, const QByteArray& body,
                                   int delayMs) {
    script(target, Answer{status, body, "application/json", delayMs});
}

void FakeOnboardingService::setDelay(const QString& target, int delayMs) {
    std::lock_guard lock(state_->mutex);
    // For a target not scripted yet, this inserts a default-constructed Answer carrying the delay,
    // which from then on replaces the 404 envelope for that target.
    state_->answers[target].delayMs = delayMs;
}

void FakeOnboardingService::hold(const QString& target) {
    std::lock_guard lock(state_->mutex);
    state_->held.insert(target);
}

void FakeOnboardingService::release(const QString& target) {
    {
        std::lock_guard lock(state_->mutex);
        state_->held.remove(target);
    }
    state_->released.notify_all();
}

void FakeOnboardingService::onRequest(const QString& target, Effect effect) {
    std::lock_guard lock(state_->mutex);
    state_->effects.insert(target, std::move(effect));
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
