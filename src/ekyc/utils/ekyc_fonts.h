#pragma once

#include <QFont>
#include <QString>

namespace ekyc {

// The module's three font families. Each is loaded from assets/fonts/<name>.ttf (or .otf)
// when that file is there; otherwise its text falls back to an installed sans font that has
// every Vietnamese letter.
class EKycFonts {
public:
    static inline const QString kMedium = QStringLiteral("svn_gilroy_medium");
    static inline const QString kSemibold = QStringLiteral("svn_gilroy_semibold");
    static inline const QString kBold = QStringLiteral("svn_gilroy_bold");

    // A font of the named family at a pixel size, with a weight on the 100 to 900 scale.
    static QFont font(const QString& name, int pixelSize, int weight = 400, bool italic = false);
    // The installed family used for the named one.
    static QString family(const QString& name);
    // Loads the module's families from a folder; a name without a file keeps the fallback.
    static void loadFrom(const QString& fontsDir);

private:
    static void ensureLoaded();
};

}  // namespace ekyc
