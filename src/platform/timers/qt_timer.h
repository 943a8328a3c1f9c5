#pragma once

#include <QTimer>

#include "platform/timers/timer.h"

namespace platform {

// The real timer, on Qt's event loop.
class QtTimer : public Timer {
public:
    QtTimer(int milliseconds, bool periodic, Tick callback);

    void cancel() override;
    bool isActive() const override;
    int tick() const override;

private:
    QTimer timer_;
    Tick callback_;
    bool periodic_;
    int tick_ = 0;
};

}  // namespace platform
