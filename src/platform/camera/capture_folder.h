#pragma once

#include <QString>

namespace platform {

// A folder only this process can read, for pictures and videos waiting to be uploaded. It is
// made on first use and removed with everything in it when the process ends.
class CaptureFolder {
public:
    static QString path();
    static QString filePath(const QString& fileName);
};

}  // namespace platform
