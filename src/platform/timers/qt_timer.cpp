#include "platform/timers/qt_timer.h"

namespace platform {

QtTimer::QtTimer(int milliseconds, bool periodic, Tick callback)
    : callback_(std::move(callback)), periodic_(periodic) {
    timer_.setSingleShot(!periodic);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        ++tick_;
        // The callback may destroy this timer; keep it alive on the stack while it runs.
        const Tick callback = callback_;
        callback(*this);
    });
    timer_.start(milliseconds);
}

void QtTimer::cancel() {
    timer_.stop();
}

bool QtTimer::isActive() const {
    return timer_.isActive();
}

int QtTimer::tick() const {
    return tick_;
}

}  // namespace platform
