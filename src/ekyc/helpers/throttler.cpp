/*
 * Throttles calls: the first call runs at once and starts a one-shot timer, and further calls are
 * dropped while that timer is active.
 */
#include "ekyc/helpers/throttler.h"

namespace ekyc {

Throttler::Throttler(int milliseconds) : milliseconds_(milliseconds) {}

void Throttler::run(const std::function<void()>& action) {
    if (timer_ && timer_->isActive()) {
        return;
    }
    // The timer starts only after the action returns, so the window is measured from the end of
    // the action.
    timer_.reset();
    action();
    timer_ = platform::Timer::singleShot(milliseconds_, [] {});
}

// Dropping the timer ends the window, so the next run fires at once.
void Throttler::dispose() {
    timer_.reset();
}

}  // namespace ekyc
