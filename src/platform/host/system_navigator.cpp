/*
 * Tells the host to pop over the navigator channel without awaiting, so pop() returns before the
 * host acts.
 */
#include "platform/host/system_navigator.h"

#include "platform/async/unawaited.h"
#include "platform/host/method_channel.h"

namespace platform {

namespace {

QCoro::Task<> leave() {
    co_await MethodChannel(SystemNavigator::kChannel).invokeMethod(SystemNavigator::kPop, {});
}

}  // namespace

void SystemNavigator::pop() {
    unawaited(leave());
}

}  // namespace platform
