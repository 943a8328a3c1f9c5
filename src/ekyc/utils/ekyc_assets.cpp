#include "ekyc/utils/ekyc_assets.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMovie>

#include "ekyc/utils/ekyc_placeholder_images.h"

namespace ekyc {

namespace {

void appendEnvRoot(QStringList& roots, const char* variable, const QString& suffix) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) {
        roots << QDir(value).filePath(suffix);
    }
}

void appendAncestorRoots(QStringList& roots) {
    QDir dir(QCoreApplication::applicationDirPath());
    while (dir.cdUp()) {
        if (QFileInfo(dir.filePath(QStringLiteral("assets/images"))).isDir()) {
            roots << dir.filePath(QStringLiteral("assets"));
            return;
        }
    }
}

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

QStringList EKycAssets::searchRoots() {
    QStringList roots;
    appendEnvRoot(roots, "EKYC_ASSETS_DIR", QStringLiteral("."));
    if (QCoreApplication::instance()) {
        roots << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
    }
    roots << QStringLiteral(":/assets");
    appendEnvRoot(roots, "EKYC_SOURCE_DIR", QStringLiteral("assets"));
    if (QCoreApplication::instance()) {
        appendAncestorRoots(roots);
    }
    return roots;
}

QString EKycAssets::filePath(const QString& name) {
    const QString relative = normalized(name).mid(QStringLiteral("assets/").size());
    if (relative.isEmpty()) {
        return QString();
    }
    for (const QString& root : searchRoots()) {
        const QFileInfo file(QDir(root).filePath(relative));
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return QString();
}

QPixmap EKycAssets::pixmap(const QString& name) {
    const QString path = filePath(name);
    const QString key = path.isEmpty() ? QStringLiteral("placeholder:") + normalized(name) : path;
    auto& cache = pixmapCache();
    auto cached = cache.constFind(key);
    if (cached != cache.constEnd()) {
        return *cached;
    }
    QPixmap picture;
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
    auto* buffer = new QBuffer(movie);
    buffer->setData(bytes(name));
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    return movie;
}

}  // namespace ekyc
