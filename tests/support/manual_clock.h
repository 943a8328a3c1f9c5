#pragma once

#include <QList>

#include "platform/timers/timer.h"

// A clock the test moves by hand: timers fire in time order as it advances.
class ManualClock : public platform::TimerFactory {
public:
    ManualClock();
    ~ManualClock() override;

    std::unique_ptr<platform::Timer> create(int milliseconds, bool periodic,
                                            platform::Timer::Tick callback) override;

    void advance(int milliseconds);
    int now() const { return now_; }

private:
    class ManualTimer;
    ManualTimer* nextDue(int until) const;

    int now_ = 0;
    QList<ManualTimer*> timers_;
};
