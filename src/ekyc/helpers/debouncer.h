#pragma once

#include <functional>
#include <memory>

#include "platform/timers/timer.h"

namespace ekyc {

// Runs only the last action of a burst, once no call has come for the delay.
class Debouncer {
public:
    explicit Debouncer(int milliseconds);

    void run(std::function<void()> action);
    // Drops the action still waiting, if any.
    void cancel();

private:
    int milliseconds_;
    std::unique_ptr<platform::Timer> timer_;
};

}  // namespace ekyc
