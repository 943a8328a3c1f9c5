#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ekyc {

// Stand-ins for pictures whose files are not in the asset folder: drawn at the size the pages
// show them, recognisable enough to check a layout (indicator circles, radios, arrows...).
class EKycPlaceholderImages {
public:
    // The size of the named picture ("assets/images/x.png"); 24 x 24 for an unknown name.
    static QSize size(const QString& name);
    static QImage image(const QString& name);
    // The picture encoded as its name says: an animated GIF for ".gif", PNG otherwise.
    static QByteArray encoded(const QString& name);
};

}  // namespace ekyc
