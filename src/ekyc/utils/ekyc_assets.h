#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

class QMovie;
class QObject;

namespace ekyc {

// Finds the module's asset files. Pictures are named as the pages name them
// ("assets/images/x.png" or "./assets/images/x.png", one file either way) and read from the
// app's asset bundle; a picture whose file is absent is replaced by a generated placeholder of
// the size the pages draw it at.
class EKycAssets {
public:
    // "./assets/images/x.png" -> "assets/images/x.png"; "" for a name outside assets/.
    static QString normalized(const QString& name);
    // The real file of an asset, or "" when no asset folder holds it.
    static QString filePath(const QString& name);

    static QPixmap pixmap(const QString& name);
    // The file's bytes, or the encoded placeholder (PNG, or GIF for a .gif name).
    static QByteArray bytes(const QString& name);
    // An animation over bytes(name), owned by parent.
    static QMovie* movie(const QString& name, QObject* parent);
};

}  // namespace ekyc
