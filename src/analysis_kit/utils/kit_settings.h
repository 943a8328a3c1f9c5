#pragma once

#include "platform/inference/interpreter.h"

namespace kit {

// Settings of the whole kit, read by every model it loads from then on. A host sets them before
// it creates the card or face entry.
class KitSettings {
public:
    // Threads one interpreter may use for one run: 1 unless the host asks for more; less than 1
    // counts as 1.
    static int interpreterThreads();
    static void setInterpreterThreads(int threads);

    // What every model of the kit is created with.
    static platform::InterpreterOptions interpreterOptions();
};

}  // namespace kit
