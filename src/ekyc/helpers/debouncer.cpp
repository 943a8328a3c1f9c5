/*
 * Each run replaces the pending timer, so only the latest action fires after the delay; cancel
 * drops it.
 */
#include "ekyc/helpers/debouncer.h"

namespace ekyc {

Debouncer::Debouncer(int milliseconds) : milliseconds_(milliseconds) {}

void Debouncer::run(std::function<void()> action) {
    timer_ = platform::Timer::singleShot(milliseconds_, std::move(action));
}

void Debouncer::cancel() {
    timer_.reset();
}

}  // namespace ekyc
