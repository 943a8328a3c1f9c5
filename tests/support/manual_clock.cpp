/*
 * Replaces the platform timers while a ManualClock lives. Each created timer registers itself with
 * the clock and keeps an absolute due time in clock milliseconds. advance repeatedly fires the
 * earliest active due timer, moving now_ to its due time and draining Qt events; runUntil repeats
 * advance in 25 ms steps against a real-time limit.
 */
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

class ManualClock::ManualTimer : public platform::Timer {
public:
    ManualTimer(ManualClock* clock, int interval, bool periodic, Tick callback)
        : clock_(clock),
          interval_(interval),
          periodic_(periodic),
          due_(clock->now_ + interval),
          callback_(std::move(callback)) {
        // The destructor unregisters the timer, so the clock's list never keeps a timer its owner
        // has dropped.
        clock_->timers_.append(this);
    }
    ~ManualTimer() override { clock_->timers_.removeOne(this); }

    void cancel() override { active_ = false; }
    bool isActive() const override { return active_; }
    int tick() const override { return tick_; }

    int due() const { return due_; }

    void fire() {
        ++tick_;
        if (periodic_) {
            due_ += interval_;
        } else {
            active_ = false;
        }
        // The callback may destroy this timer.
        const Tick callback = callback_;
        callback(*this);
    }

private:
    ManualClock* clock_;
    int interval_;
    bool periodic_;
    int due_;
    Tick callback_;
    bool active_ = true;
    int tick_ = 0;
};

ManualClock::ManualClock() {
    platform::Timer::setFactory(this);
}

ManualClock::~ManualClock() {
    platform::Timer::setFactory(nullptr);
}

std::unique_ptr<platform::Timer> ManualClock::create(int milliseconds, bool periodic,
                                                     platform::Timer::Tick callback) {
    return std::make_unique<ManualTimer>(this, milliseconds, periodic, std::move(callback));
}

void ManualClock::advance(int milliseconds) {
    const int until = now_ + milliseconds;
    // Each pass rescans every timer, so one created or rescheduled by a callback still fires in
    // this advance if it is due by until. Example: from 0, advance(100) with a 30 ms periodic
    // timer fires at 30, 60 and 90, then sets now_ to 100.
    while (ManualTimer* timer = nextDue(until)) {
        now_ = timer->due();
        timer->fire();
        // Let queued work started by the callback (rebuilds, coroutines) run at this instant.
        QCoreApplication::processEvents();
    }
    now_ = until;
}

bool ManualClock::runUntil(const std::function<bool()>& done, int realMs) {
    constexpr int kFrameMs = 25;
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > realMs) {
            return false;
        }
        advance(kFrameMs);
        QTest::qWait(2);
    }
    return true;
}

ManualClock::ManualTimer* ManualClock::nextDue(int until) const {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers_) {
        if (timer->isActive() && timer->due() <= until && (!next || timer->due() < next->due())) {
            next = timer;
        }
    }
    return next;
}
