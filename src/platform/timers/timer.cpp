/*
 * Every timer comes from make: a factory set through setFactory builds it, or else a QtTimer does.
 * singleShot wraps its plain callback in one that takes the Timer and ignores it.
 */
#include "platform/timers/timer.h"

#include "platform/timers/qt_timer.h"

namespace platform {

namespace {

TimerFactory* factory = nullptr;

std::unique_ptr<Timer> make(int milliseconds, bool periodic, Timer::Tick callback) {
    if (factory) {
        return factory->create(milliseconds, periodic, std::move(callback));
    }
    return std::make_unique<QtTimer>(milliseconds, periodic, std::move(callback));
}

}  // namespace

std::unique_ptr<Timer> Timer::singleShot(int milliseconds, std::function<void()> callback) {
    return make(milliseconds, false, [callback = std::move(callback)](Timer&) { callback(); });
}

std::unique_ptr<Timer> Timer::periodic(int milliseconds, Tick callback) {
    return make(milliseconds, true, std::move(callback));
}

// Only the pointer is kept, and each later make dereferences it, so the factory has to live as
// long as it stays set.
void Timer::setFactory(TimerFactory* f) {
    factory = f;
}

}  // namespace platform
