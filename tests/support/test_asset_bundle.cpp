/*
 * Points the app's asset lookup at a temporary directory for as long as the bundle exists, and
 * writes named files into that directory.
 */
#include "test_asset_bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/assets/assets.h"

TestAssetBundle::TestAssetBundle() {
    // The lookup is set here, so only assets installed after construction can be found.
    platform::Assets::setDirectory(dir_.path());
}

TestAssetBundle::~TestAssetBundle() {
    // Clearing the directory keeps later reads from reaching the folder that QTemporaryDir
    // deletes.
    platform::Assets::setDirectory({});
}

void TestAssetBundle::install(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    // Creates any subfolders in name, such as "models", before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // WriteOnly replaces an existing file with the same name; a failed open or a short write
    // throws instead of leaving a partial model.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the test asset " + path.toStdString());
    }
}
