#pragma once

#include <QList>
#include <functional>

#include "platform/timers/timer.h"

// A clock the test moves by hand: timers fire in time order as it advances.
class ManualClock : public platform::TimerFactory {
public:
    ManualClock();
    ~ManualClock() override;

    std::unique_ptr<platform::Timer> create(int milliseconds, bool periodic,
                                            platform::Timer::Tick callback) override;

    void advance(int milliseconds);
    // Moves the clock a frame at a time, letting the network and the workers answer in between,
    // until done holds; false when it does not within realMs of real time.
    bool runUntil(const std::function<bool()>& done, int realMs = 15000);
    int now() const { return now_; }

private:
    class ManualTimer;
    ManualTimer* nextDue(int until) const;

    int now_ = 0;
    QList<ManualTimer*> timers_;
};
