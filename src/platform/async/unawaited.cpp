#include "platform/async/unawaited.h"

#include <exception>

#include "platform/log/debug_log.h"

namespace platform {

namespace {

QCoro::Task<> logFailure(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        DebugLog::print(QStringLiteral("Unhandled exception: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        DebugLog::print(QStringLiteral("Unhandled exception"));
    }
}

}  // namespace

void unawaited(QCoro::Task<> task) {
    // A dropped QCoro task keeps running and frees itself when it ends.
    [[maybe_unused]] auto running = logFailure(std::move(task));
}

}  // namespace platform
