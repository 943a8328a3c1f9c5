/*
 * Writes each line, without surrounding quotes, to Qt's info log under the print category.
 */
#include "platform/log/debug_log.h"

namespace platform {

Q_LOGGING_CATEGORY(lcPrint, "print")

void DebugLog::print(const QString& line) {
    qCInfo(lcPrint).noquote() << line;
}

}  // namespace platform
