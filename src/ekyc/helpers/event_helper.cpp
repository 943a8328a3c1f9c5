#include "ekyc/helpers/event_helper.h"

#include "platform/host/method_channel.h"

namespace ekyc {

namespace {

QCoro::Task<> invoke(QString name, QString argument) {
    try {
        co_await platform::MethodChannel(QStringLiteral("event")).invokeMethod(name, argument);
    } catch (...) {
        // A host that does not listen must not stop the module.
    }
}

}  // namespace

void EventHelper::registerEvent(const QString& name, const QString& argument) {
    [[maybe_unused]] auto call = invoke(name, argument);
}

}  // namespace ekyc
