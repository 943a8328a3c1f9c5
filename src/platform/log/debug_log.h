#pragma once

#include <QLoggingCategory>
#include <QString>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcPrint)

// The module's debug log: one line per print, through Qt's logging under the "print" category.
class DebugLog {
public:
    static void print(const QString& line);
};

}  // namespace platform
