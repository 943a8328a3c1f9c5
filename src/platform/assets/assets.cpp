/*
 * Turns asset keys into files in a bundle folder and reads them. directory() searches, in order, a
 * folder set at run time, an environment value, a folder next to the executable and a built-in
 * source path. filePath() checks a key and joins it to that folder, and load() reads the file or
 * throws.
 */
#include "platform/assets/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace platform {

namespace {

const QString kPrefix = QStringLiteral("assets/");

// The override is read and written only under this mutex, so setDirectory on one thread and
// directory() on another do not touch the text at the same time.
QMutex& overrideMutex() {
    static QMutex mutex;
    return mutex;
}

QString& overrideDirectory() {
    static QString directory;
    return directory;
}

bool isDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

QString Assets::directory() {
    {
        QMutexLocker lock(&overrideMutex());
        if (!overrideDirectory().isEmpty()) {
            return overrideDirectory();
        }
    }
    const QString fromEnvironment = qEnvironmentVariable("EKYC_ASSETS_DIR");
    if (isDirectory(fromEnvironment)) {
        return fromEnvironment;
    }
    // applicationDirPath needs an application object; without one, this candidate is skipped.
    if (QCoreApplication::instance()) {
        const QString besideExecutable = QCoreApplication::applicationDirPath() + "/assets";
        if (isDirectory(besideExecutable)) {
            return besideExecutable;
        }
    }
    // Last fallback, returned without checking that it exists, so directory() never returns an
    // empty text.
    return QStringLiteral(EKYC_SOURCE_DIR "/assets");
}

void Assets::setDirectory(const QString& directory) {
    QMutexLocker lock(&overrideMutex());
    overrideDirectory() = directory;
}

QString Assets::filePath(const QString& key) {
    if (!key.startsWith(kPrefix)) {
        return {};
    }
    // Example: "assets/img/../a.png" cleans to "a.png" and passes, while "assets/../x" cleans to
    // "../x" and yields "". A bare "assets/" leaves an empty relative path and also yields "".
    const QString relative = key.mid(kPrefix.size());
    const QString clean = QDir::cleanPath(relative);
    // A key must not climb out of the bundle.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || clean.startsWith("..")) {
        return {};
    }
    return directory() + "/" + clean;
}

QByteArray Assets::load(const QString& key) {
    const QString path = filePath(key);
    QFile file(path);
    // An invalid key gives an empty path and is reported the same way as an unreadable file.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        throw AssetError(QStringLiteral("Unable to load asset: %1").arg(key).toStdString());
    }
    return file.readAll();
}

}  // namespace platform
