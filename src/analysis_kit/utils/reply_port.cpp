/*
 * Posts each reply as a queued call on the receiver; the call holds its own copy of the handler
 * and owns the reply.
 */
#include "analysis_kit/utils/reply_port.h"

namespace kit {

ReplyPort::ReplyPort(QObject* receiver, Handler handler)
    : receiver_(receiver), handler_(std::move(handler)) {}

void ReplyPort::send(IsolateReply reply) const {
    if (!receiver_ || !handler_) {
        return;
    }
    QMetaObject::invokeMethod(
        receiver_, [handler = handler_, reply = std::move(reply)] { handler(reply); },
        Qt::QueuedConnection);
}

}  // namespace kit
