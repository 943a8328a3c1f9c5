#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace platform {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's asset bundle on disk. Keys are written as the app names them, "assets/" followed by
// the path inside the bundle. The bundle folder is, in this order: the one set by a test, the
// EKYC_ASSETS_DIR environment value, "assets" next to the executable, the source tree's "assets".
class Assets {
public:
    static QString directory();
    // Points the bundle at another folder; an empty text restores the search above.
    static void setDirectory(const QString& directory);

    // Throws AssetError when the key is not a plain path below "assets/" or the file cannot be
    // read.
    static QByteArray load(const QString& key);

    // Where the key's file would be; "" when the key is not a plain path below "assets/".
    static QString filePath(const QString& key);
};

}  // namespace platform
