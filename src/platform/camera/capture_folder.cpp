#include "platform/camera/capture_folder.h"

#include <QTemporaryDir>

namespace platform {

QString CaptureFolder::path() {
    // QTemporaryDir creates its folder readable by the owner only.
    static QTemporaryDir dir;
    return dir.path();
}

QString CaptureFolder::filePath(const QString& fileName) {
    return path() + u'/' + fileName;
}

}  // namespace platform
