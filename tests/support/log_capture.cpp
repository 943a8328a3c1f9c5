/*
 * Installs a process-wide Qt message handler for the life of a LogCapture, keeping messages of the
 * "print" category and passing every message on to the handler it replaced.
 */
#include "support/log_capture.h"

namespace {

// One capture at a time: a newer one overwrites this pointer, and any destructor sets it back to
// null.
LogCapture* active = nullptr;

}  // namespace

LogCapture::LogCapture() {
    active = this;
    previous_ = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous_);
    active = nullptr;
}

QStringList LogCapture::linesStartingWith(const QString& prefix) const {
    QStringList found;
    for (const QString& line : lines_) {
        if (line.startsWith(prefix)) {
            found << line;
        }
    }
    return found;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!active) {
        return;
    }
    if (context.category && qstrcmp(context.category, "print") == 0) {
        active->lines_.append(message);
    }
    // Still passed on, so a failing test shows its log.
    if (active->previous_) {
        active->previous_(type, context, message);
    }
}
