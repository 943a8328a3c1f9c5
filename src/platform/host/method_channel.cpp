#include "platform/host/method_channel.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QTimer>

namespace platform {

namespace {

QHash<QString, MethodChannel::Handler>& handlers() {
    static QHash<QString, MethodChannel::Handler> h;
    return h;
}

}  // namespace

MethodChannel::MethodChannel(QString name) : name_(std::move(name)) {}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant argument) const {
    const QString channel = name_;
    QTimer crossing;
    crossing.setSingleShot(true);
    crossing.start(0);
    co_await crossing;
    const auto handler = handlers().value(channel);
    if (!handler) {
        throw MissingPluginException("No implementation found for method " + method.toStdString() +
                                     " on channel " + channel.toStdString());
    }
    co_return handler(method, argument);
}

void MethodChannel::setHostHandler(const QString& channel, Handler handler) {
    if (handler) {
        handlers().insert(channel, std::move(handler));
    } else {
        handlers().remove(channel);
    }
}

}  // namespace platform
