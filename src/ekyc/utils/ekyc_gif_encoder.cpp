/*
 * Builds a GIF89a stream by hand: the header and logical screen, a fixed 256-colour global
 * palette, a looping extension, then a graphic control block and an image for each frame, and the
 * trailer. Each pixel is mapped to the palette and written as a literal 9-bit LZW code. Clear
 * codes are inserted often enough that the decoder's code width never grows.
 */
#include "ekyc/utils/ekyc_gif_encoder.h"

namespace ekyc {

namespace {

constexpr int kMinCodeSize = 8;
// With 8-bit literals the clear code is 256 and the end code 257.
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinCodeSize + 1;
// A clear code well before the decoder's table would need wider codes keeps every code
// kCodeWidth bits long.
constexpr int kLiteralsPerClear = 200;

// Writes a 16-bit value low byte first, as GIF stores sizes and delays.
void appendWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

quint8 paletteIndex(QRgb pixel) {
    // Keeps the top 3 bits of red and green and the top 2 of blue; (255, 128, 64) gives 224 + 16 +
    // 1 = 241.
    return quint8((qRed(pixel) >> 5) << 5 | (qGreen(pixel) >> 5) << 2 | (qBlue(pixel) >> 6));
}

void appendPalette(QByteArray& out) {
    for (int i = 0; i < 256; ++i) {
        // Spreads each field back over 0..255, so entry 241 decodes to (255, 145, 85).
        out.append(char(((i >> 5) & 7) * 255 / 7));
        out.append(char(((i >> 2) & 7) * 255 / 7));
        out.append(char((i & 3) * 255 / 3));
    }
}

class CodeWriter {
public:
    void write(int code) {
        // Codes are packed least significant bit first: a clear code (256) emits byte 0x00 and
        // leaves one bit pending.
        bits_ |= quint32(code) << count_;
        count_ += kCodeWidth;
        while (count_ >= 8) {
            bytes_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    QByteArray finish() {
        // Pads the last partial byte with zero bits.
        if (count_ > 0) {
            bytes_.append(char(bits_ & 0xFF));
        }
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 bits_ = 0;
    int count_ = 0;
};

QByteArray pixelCodes(const QImage& frame) {
    CodeWriter writer;
    // Starting at the limit puts a clear code before the first pixel; after 200 literals the table
    // holds at most 258 + 199 = 457 entries, below the 512 that would need 10-bit codes.
    int sinceClear = kLiteralsPerClear;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (sinceClear == kLiteralsPerClear) {
                writer.write(kClearCode);
                sinceClear = 0;
            }
            writer.write(paletteIndex(line[x]));
            ++sinceClear;
        }
    }
    writer.write(kEndCode);
    return writer.finish();
}

void appendSubBlocks(QByteArray& out, const QByteArray& data) {
    // Splits the data into length-prefixed blocks of up to 255 bytes, closed by a zero block; 600
    // bytes become blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
}

void appendFrame(QByteArray& out, const QImage& frame, int delay) {
    out.append("\x21\xF9\x04\x04", 4);  // graphic control: keep the frame, no transparency
    appendWord(out, delay);
    out.append("\x00\x00", 2);
    // Image descriptor at the origin, with the frame's own size and no local palette.
    out.append(char(0x2C));
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, frame.width());
    appendWord(out, frame.height());
    out.append(char(0));
    out.append(char(kMinCodeSize));
    appendSubBlocks(out, pixelCodes(frame.convertToFormat(QImage::Format_RGB32)));
}

}  // namespace

QByteArray EKycGifEncoder::encode(const QList<QImage>& frames, int delayCentiseconds) {
    if (frames.isEmpty()) {
        return QByteArray();
    }
    const QSize size = frames.first().size();
    QByteArray out("GIF89a");
    appendWord(out, size.width());
    appendWord(out, size.height());
    out.append(char(0xF7));  // global palette of 256 colours
    out.append("\x00\x00", 2);
    appendPalette(out);
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& frame : frames) {
        // Every frame is stretched to the first frame's size, which the logical screen declares.
        appendFrame(out, frame.scaled(size), delayCentiseconds);
    }
    out.append(char(0x3B));
    return out;
}

}  // namespace ekyc
