/*
 * Registers the module's font files with Qt's font database and answers each module font name with
 * the family actually registered, or with one shared fallback. The first family() or font() call
 * loads files from the asset bundle. loadFrom can load another folder at any time, and a later
 * load of the same name replaces the earlier family.
 */
#include "ekyc/utils/ekyc_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

namespace {

// Maps a module font name such as kBold to the family name Qt reported for its registered file.
QHash<QString, QString>& loadedFamilies() {
    static QHash<QString, QString> families;
    return families;
}

bool coversVietnamese(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Vietnamese);
}

QString fallbackFamily() {
    // Computed once per process: a preferred family that has Vietnamese, else the first
    // proportional family with Vietnamese, else the system's general font.
    static const QString family = [] {
        for (const QString& candidate :
             {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")}) {
            if (QFontDatabase::hasFamily(candidate) && coversVietnamese(candidate)) {
                return candidate;
            }
        }
        for (const QString& candidate : QFontDatabase::families(QFontDatabase::Vietnamese)) {
            if (!QFontDatabase::isFixedPitch(candidate)) {
                return candidate;
            }
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QString fontFile(const QDir& dir, const QString& name) {
    // .ttf is tried before .otf, so a folder holding both uses the .ttf.
    for (const QString& suffix : {QStringLiteral(".ttf"), QStringLiteral(".otf")}) {
        const QFileInfo file(dir.filePath(name + suffix));
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return QString();
}

QString assetFontFile(const QString& name) {
    for (const QString& suffix : {QStringLiteral(".ttf"), QStringLiteral(".otf")}) {
        const QString path = EKycAssets::filePath(QStringLiteral("assets/fonts/") + name + suffix);
        if (!path.isEmpty()) {
            return path;
        }
    }
    return QString();
}

void loadFile(const QString& name, const QString& file) {
    if (file.isEmpty()) {
        return;
    }
    // A file Qt cannot register yields no family, which leaves that name on the fallback.
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
    if (!families.isEmpty()) {
        loadedFamilies().insert(name, families.first());
    }
}

const QStringList& names() {
    static const QStringList list = {EKycFonts::kMedium, EKycFonts::kSemibold, EKycFonts::kBold};
    return list;
}

}  // namespace

QFont EKycFonts::font(const QString& name, int pixelSize, int weight, bool italic) {
    QFont font(family(name));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

QString EKycFonts::family(const QString& name) {
    // Because insert replaces, asset fonts loaded on this first lookup override any family that an
    // earlier loadFrom gave the same name.
    ensureLoaded();
    return loadedFamilies().value(name, fallbackFamily());
}

void EKycFonts::loadFrom(const QString& fontsDir) {
    for (const QString& name : names()) {
        loadFile(name, fontFile(QDir(fontsDir), name));
    }
}

void EKycFonts::ensureLoaded() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    // Set before loading, so the load runs once per process even when it finds no files.
    loaded = true;
    for (const QString& name : names()) {
        loadFile(name, assetFontFile(name));
    }
}

}  // namespace ekyc
