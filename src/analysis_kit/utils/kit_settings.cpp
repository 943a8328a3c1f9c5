#include "analysis_kit/utils/kit_settings.h"

#include <algorithm>
#include <atomic>

namespace kit {

namespace {

// Read by the UI thread when it loads models; atomic so that a host may set it from anywhere.
std::atomic<int> threads{1};

}  // namespace

int KitSettings::interpreterThreads() {
    return threads.load();
}

void KitSettings::setInterpreterThreads(int count) {
    threads.store(std::max(count, 1));
}

platform::InterpreterOptions KitSettings::interpreterOptions() {
    platform::InterpreterOptions options;
    options.threads = interpreterThreads();
    return options;
}

}  // namespace kit
