#pragma once

#include <functional>
#include <memory>

namespace platform {

class TimerFactory;

// A one-shot or periodic timer of the UI thread. The handle owns the timer: destroying it
// cancels it, so a callback never outlives whoever scheduled it.
class Timer {
public:
    using Tick = std::function<void(Timer&)>;

    virtual ~Timer() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
    // How many times a periodic timer has fired.
    virtual int tick() const = 0;

    static std::unique_ptr<Timer> singleShot(int milliseconds, std::function<void()> callback);
    static std::unique_ptr<Timer> periodic(int milliseconds, Tick callback);

    // Tests swap in a clock they drive by hand; nullptr restores the real one.
    static void setFactory(TimerFactory* factory);
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> create(int milliseconds, bool periodic,
                                          Timer::Tick callback) = 0;
};

}  // namespace platform
