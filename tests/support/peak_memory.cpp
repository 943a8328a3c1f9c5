/*
 * Reads the process's resident memory figures from Linux's /proc/self/status, and starts a new
 * peak through /proc/self/clear_refs; where these files cannot be used, the calls return -1 or
 * false.
 */
#include "support/peak_memory.h"

#include <QFile>

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes; -1 when absent.
qint64 statusBytes(const QByteArray& name) {
    // The whole file is read on each call, so every value is taken fresh.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':')) {
            // For "VmHWM:   1234 kB" this takes "1234" and returns 1234 * 1024 = 1263616; a token
            // that is not a number gives 0.
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

}  // namespace

bool PeakMemory::reset() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs asks the kernel to reset the peak resident size; true only when
    // the open succeeds and the single byte is written.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

qint64 PeakMemory::currentBytes() {
    return statusBytes("VmRSS");
}

qint64 PeakMemory::peakBytes() {
    return statusBytes("VmHWM");
}
