#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace platform {

// Raised when the host app has no listener on a channel.
class MissingPluginException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when the application closes before a call reaches the host.
class ChannelClosedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A named channel of method calls to the host app. The call reaches the host on a later turn
// of the event loop, as a call across the platform boundary would; one still on its way when the
// application closes fails with ChannelClosedException.
class MethodChannel {
public:
    using Handler = std::function<QVariant(const QString& method, const QVariant& argument)>;

    explicit MethodChannel(QString name);

    QCoro::Task<QVariant> invokeMethod(QString method, QVariant argument) const;

    // The host side: listens on a channel; an empty handler stops listening.
    static void setHostHandler(const QString& channel, Handler handler);

private:
    QString name_;
};

}  // namespace platform
