#pragma once

#include <QObject>
#include <functional>

#include "analysis_kit/utils/isolate_reply.h"

namespace kit {

// Where a worker sends its replies: the handler runs on the receiver's thread as a queued call,
// one reply at a time in the order sent. The receiver must outlive the workers that hold the port.
class ReplyPort {
public:
    using Handler = std::function<void(const IsolateReply&)>;

    ReplyPort() = default;
    ReplyPort(QObject* receiver, Handler handler);

    // Callable from any thread; a port without a receiver drops the reply.
    void send(IsolateReply reply) const;

private:
    QObject* receiver_ = nullptr;
    Handler handler_;
};

}  // namespace kit
