#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace ekyc {

// Writes a looping GIF animation. Colours are reduced to a fixed 3-3-2 palette, and the
// pixel data is stored without compression gains: enough for generated placeholders.
class EKycGifEncoder {
public:
    static QByteArray encode(const QList<QImage>& frames, int delayCentiseconds);
};

}  // namespace ekyc
