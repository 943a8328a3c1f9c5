#pragma once

#include <QtGlobal>

// The process's resident memory as Linux counts it: now, and at its peak since the last reset.
class PeakMemory {
public:
    // Starts a new peak from the memory in use now; false where the system cannot.
    static bool reset();
    static qint64 currentBytes();
    static qint64 peakBytes();
};
