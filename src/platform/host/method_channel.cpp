/*
 * Delivers method calls to host handlers kept in one process-wide table keyed by channel name;
 * invokeMethod waits one event-loop turn, then looks the handler up, so one set or removed in the
 * meantime decides the outcome.
 */
#include "platform/host/method_channel.h"

#include <QHash>

#include "platform/async/event_loop_turn.h"

namespace platform {

namespace {

QHash<QString, MethodChannel::Handler>& handlers() {
    static QHash<QString, MethodChannel::Handler> h;
    return h;
}

}  // namespace

MethodChannel::MethodChannel(QString name) : name_(std::move(name)) {}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant argument) const {
    // Copied before the suspension so later steps do not read through this after the coroutine
    // resumes.
    const QString channel = name_;
    // The call reaches the host on a later turn; one still on its way at exit never does.
    if (!co_await EventLoopTurn::next()) {
        throw ChannelClosedException("The application closed before method " +
                                     method.toStdString() + " reached channel " +
                                     channel.toStdString());
    }
    // Looked up after the turn, not when the call was made.
    const auto handler = handlers().value(channel);
    if (!handler) {
        throw MissingPluginException("No implementation found for method " + method.toStdString() +
                                     " on channel " + channel.toStdString());
    }
    co_return handler(method, argument);
}

void MethodChannel::setHostHandler(const QString& channel, Handler handler) {
    // An empty handler removes the channel's entry instead of storing it.
    if (handler) {
        handlers().insert(channel, std::move(handler));
    } else {
        handlers().remove(channel);
    }
}

}  // namespace platform
