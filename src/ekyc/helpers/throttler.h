#pragma once

#include <functional>
#include <memory>

#include "platform/timers/timer.h"

namespace ekyc {

// Runs an action at once, then drops every further call until the window has passed.
class Throttler {
public:
    explicit Throttler(int milliseconds);

    void run(const std::function<void()>& action);
    void dispose();

private:
    int milliseconds_;
    std::unique_ptr<platform::Timer> timer_;
};

}  // namespace ekyc
