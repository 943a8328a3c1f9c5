/*
 * Turns page asset names into files from the app's asset bundle, then into pixmaps, raw bytes or
 * animations, with a generated placeholder whenever a file is absent or unreadable. Every public
 * call starts from filePath, which starts from normalized, so a name that does not clean to a path
 * under assets/ never reaches the file system.
 */
#include "ekyc/utils/ekyc_assets.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMovie>

#include "ekyc/utils/ekyc_placeholder_images.h"
#include "platform/assets/assets.h"

namespace ekyc {

namespace {

// Holds loaded and placeholder pixmaps for the rest of the process; entries are never removed, so
// a file changed on disk after its first load is not read again.
QHash<QString, QPixmap>& pixmapCache() {
    static QHash<QString, QPixmap> cache;
    return cache;
}

}  // namespace

QString EKycAssets::normalized(const QString& name) {
    const QString clean = QDir::cleanPath(name);
    if (!clean.startsWith(QStringLiteral("assets/"))) {
        return QString();
    }
    return clean;
}

QString EKycAssets::filePath(const QString& name) {
    const QString key = normalized(name);
    if (key.isEmpty()) {
        return QString();
    }
    const QFileInfo file(platform::Assets::filePath(key));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

QPixmap EKycAssets::pixmap(const QString& name) {
    const QString path = filePath(name);
    // Found files are keyed by absolute path and placeholders by a prefixed cleaned name, so
    // "./assets/x.png" and "assets/x.png" share one entry.
    const QString key = path.isEmpty() ? QStringLiteral("placeholder:") + normalized(name) : path;
    auto& cache = pixmapCache();
    auto cached = cache.constFind(key);
    if (cached != cache.constEnd()) {
        return *cached;
    }
    QPixmap picture;
    // A file that exists but fails to decode also gets the placeholder, cached under the file's
    // path.
    if (path.isEmpty() || !picture.load(path)) {
        picture = QPixmap::fromImage(EKycPlaceholderImages::image(normalized(name)));
    }
    cache.insert(key, picture);
    return picture;
}

QByteArray EKycAssets::bytes(const QString& name) {
    const QString path = filePath(name);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        return file.readAll();
    }
    return EKycPlaceholderImages::encoded(normalized(name));
}

QMovie* EKycAssets::movie(const QString& name, QObject* parent) {
    auto* movie = new QMovie(parent);
    // The buffer is a child of the movie and holds its own copy of the bytes, so deleting the
    // movie releases both.
    auto* buffer = new QBuffer(movie);
    buffer->setData(bytes(name));
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    return movie;
}

}  // namespace ekyc
