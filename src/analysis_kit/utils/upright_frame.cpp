#include "analysis_kit/utils/upright_frame.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "analysis_kit/utils/tile_turner.h"
#include "analysis_kit/utils/yuv_row_converter.h"

namespace kit {

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::RgbImage;

namespace {

// Turned pixels converted a tile at a time: the tile's samples are gathered into the cache once,
// and every turned row of the tile writes a run of whole cache lines. Under a quarter turn the
// tile's 64 rows read whole 64-byte lines of the source rows.
constexpr int kTileRows = 64;
constexpr int kTileColumns = 256;

// Bytes needed to address `rows` rows of `columns` samples, worked out in 64 bits so that no
// geometry can wrap it; nothing when a stride is negative or the span cannot be addressed.
std::optional<uint64_t> spanOf(int rows, int columns, int rowStride, int pixelStride) {
    if (rows <= 0 || columns <= 0 || rowStride < 0 || pixelStride < 0) {
        return std::nullopt;
    }
    const uint64_t span = uint64_t(rows - 1) * uint64_t(rowStride) +
                          uint64_t(columns - 1) * uint64_t(pixelStride) + 1;
    if (span > uint64_t(std::numeric_limits<qsizetype>::max())) {
        return std::nullopt;
    }
    return span;
}

bool holds(const platform::Plane& plane, std::optional<uint64_t> span) {
    return span && uint64_t(plane.bytes.size()) >= *span;
}

// An image of this many pixels can be allocated and addressed on this machine.
bool fitsInMemory(int width, int height) {
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * sizeof(uint32_t);
    return bytes <= uint64_t(std::numeric_limits<qsizetype>::max()) &&
           bytes <= uint64_t(std::numeric_limits<std::size_t>::max());
}

const uint8_t* bytesOf(const platform::Plane& plane) {
    return reinterpret_cast<const uint8_t*>(plane.bytes.constData());
}

// Calls tile(x0, y0, columns, rows) for the tiles that cover `rect`, a column of tiles at a time.
template <typename Tile>
void forEachTile(const QRect& rect, Tile tile) {
    for (int x0 = rect.x(); x0 <= rect.right(); x0 += kTileColumns) {
        const int columns = std::min(kTileColumns, rect.right() + 1 - x0);
        for (int y0 = rect.y(); y0 <= rect.bottom(); y0 += kTileRows) {
            tile(x0, y0, columns, std::min(kTileRows, rect.bottom() + 1 - y0));
        }
    }
}

// Calls rows(y, count) for the rows first ... first + count - 1 in runs of the one or two rows
// that share a chroma row: row y takes chroma row (y + phase) / 2.
template <typename Rows>
void forEachRowPair(int first, int count, int phase, Rows rows) {
    const int end = first + count;
    for (int y = first; y < end;) {
        const int pair = (y + phase) % 2 == 0 && y + 1 < end ? 2 : 1;
        rows(y, pair);
        y += pair;
    }
}

// Whether turned pixels 0 and 1 fall into different blocks along a source axis that starts at
// `start` and runs by `step` (+1 or -1).
int phaseOf(int start, int step) {
    return step > 0 ? start % 2 : 1 - start % 2;
}

}  // namespace

std::optional<UprightFrame> UprightFrame::of(const CameraImage& frame, int quarterTurns) {
    switch (frame.format) {
        case ImageFormatGroup::Yuv420:
            return ofYuv(frame, quarterTurns);
        case ImageFormatGroup::Bgra8888:
            return ofBgra(frame, quarterTurns);
        default:
            return std::nullopt;
    }
}

std::optional<UprightFrame> UprightFrame::ofYuv(const CameraImage& frame, int quarterTurns) {
    if (frame.planes.size() < 3 || !frame.planes[1].bytesPerPixel || frame.width <= 0 ||
        frame.height <= 0 || !fitsInMemory(frame.width, frame.height)) {
        return std::nullopt;
    }
    const platform::Plane& luma = frame.planes[0];
    UprightFrame source;
    source.width_ = frame.width;
    source.height_ = frame.height;
    // Cameras pad rows; the luma is walked with its own row length so the image is not sheared.
    source.luma_ = {bytesOf(luma), luma.bytesPerRow > 0 ? luma.bytesPerRow : frame.width, 1};
    // The V plane is addressed with the U plane's strides; cameras give both the same.
    source.u_ = {bytesOf(frame.planes[1]), frame.planes[1].bytesPerRow,
                 *frame.planes[1].bytesPerPixel};
    source.v_ = {bytesOf(frame.planes[2]), source.u_.rowStride, source.u_.pixelStride};
    // Halved in 64 bits: a width of INT_MAX must not wrap.
    const int chromaRows = int((int64_t(frame.height) + 1) / 2);
    const int chromaColumns = int((int64_t(frame.width) + 1) / 2);
    const auto chromaSpan =
        spanOf(chromaRows, chromaColumns, source.u_.rowStride, source.u_.pixelStride);
    if (luma.bytesPerRow < 0 || source.luma_.rowStride < frame.width ||
        !holds(luma, spanOf(frame.height, frame.width, source.luma_.rowStride, 1)) ||
        !holds(frame.planes[1], chromaSpan) || !holds(frame.planes[2], chromaSpan)) {
        return std::nullopt;
    }
    source.turn(quarterTurns);
    return source;
}

std::optional<UprightFrame> UprightFrame::ofBgra(const CameraImage& frame, int quarterTurns) {
    if (frame.planes.empty()) {
        return std::nullopt;
    }
    const platform::Plane& plane = frame.planes[0];
    if (!plane.width || !plane.height || *plane.width <= 0 || *plane.height <= 0) {
        return std::nullopt;
    }
    const int width = *plane.width;
    const int height = *plane.height;
    if (plane.bytesPerRow < 0 || !fitsInMemory(width, height)) {
        return std::nullopt;
    }
    // Rows follow the plane's own row length, so padded rows do not shear the image.
    const uint64_t rowBytes = uint64_t(width) * 4;
    const uint64_t rowStride = plane.bytesPerRow > 0 ? uint64_t(plane.bytesPerRow) : rowBytes;
    if (rowStride < rowBytes || rowStride > uint64_t(std::numeric_limits<int>::max()) ||
        !holds(plane, spanOf(height, int(rowBytes), int(rowStride), 1))) {
        return std::nullopt;
    }
    UprightFrame source;
    source.isBgra_ = true;
    source.width_ = width;
    source.height_ = height;
    source.bgra_ = {bytesOf(plane), int(rowStride), 4};
    source.turn(quarterTurns);
    return source;
}

void UprightFrame::turn(int quarterTurns) {
    quarterTurns_ = (quarterTurns % 4 + 4) % 4;
    // Clockwise, source pixel (x, y) lands at (height - 1 - y, x); the others follow.
    switch (quarterTurns_) {
        case 1:
            origin_ = {0, height_ - 1};
            across_ = {0, -1};
            down_ = {1, 0};
            break;
        case 2:
            origin_ = {width_ - 1, height_ - 1};
            across_ = {-1, 0};
            down_ = {0, -1};
            break;
        case 3:
            origin_ = {width_ - 1, 0};
            across_ = {0, 1};
            down_ = {-1, 0};
            break;
        default:
            break;
    }
    auto phase = [this](Point step) {
        return step.x != 0 ? phaseOf(origin_.x, step.x) : phaseOf(origin_.y, step.y);
    };
    phaseX_ = phase(across_);
    phaseY_ = phase(down_);
}

QSize UprightFrame::size() const {
    return quarterTurns_ % 2 == 1 ? QSize(height_, width_) : QSize(width_, height_);
}

UprightFrame::Point UprightFrame::sourceOf(int x, int y) const {
    return {origin_.x + x * across_.x + y * down_.x, origin_.y + x * across_.y + y * down_.y};
}

std::ptrdiff_t UprightFrame::offset(const Plane& plane, Point point) const {
    return std::ptrdiff_t(point.y) * plane.rowStride + std::ptrdiff_t(point.x) * plane.pixelStride;
}

RgbImage UprightFrame::region(const QRect& rect) const {
    return RgbImage::written(rect.width(), rect.height(), [&](uint32_t* out) {
        if (isBgra_) {
            convertBgra(rect, out);
        } else if (quarterTurns_ == 0) {
            convertYuvRows(rect, out);
        } else {
            convertYuvTiles(rect, out);
        }
    });
}

// Unturned: each pair of rows that shares a chroma row straight from the planes.
void UprightFrame::convertYuvRows(const QRect& rect, uint32_t* out) const {
    YuvRowConverter converter(rect.width());
    const int firstChroma = rect.x() / 2;
    const int chromaCount = (rect.x() + rect.width() - 1) / 2 - firstChroma + 1;
    forEachRowPair(rect.y(), rect.height(), 0, [&](int y, int rows) {
        const Point chroma{firstChroma, y / 2};
        converter.setChromaRow(u_.bytes + offset(u_, chroma), v_.bytes + offset(v_, chroma),
                               u_.pixelStride, chromaCount);
        uint32_t* target = out + std::ptrdiff_t(y - rect.y()) * rect.width();
        const uint8_t* luma = luma_.bytes + offset(luma_, {rect.x(), y});
        converter.convertRows(luma, rows == 2 ? luma + luma_.rowStride : nullptr, rect.x() % 2,
                              rect.width(), target, target + rect.width());
    });
}

// Planar chroma samples of `blocks` x `blockRows` turned blocks, from the block whose sample
// is at `chroma`, packed into `target`.
void UprightFrame::turnChroma(const Plane& plane, Point chroma, int blocks, int blockRows,
                              std::vector<uint8_t>& planar, uint8_t* target) const {
    if (plane.pixelStride == 1) {
        TileTurner::turnBytes(plane.bytes + offset(plane, chroma), offset(plane, across_),
                              offset(plane, down_), blocks, blockRows, target, blocks);
        return;
    }
    // Interleaved chroma is first made planar in source order, then turned.
    const Point last{chroma.x + (blocks - 1) * across_.x + (blockRows - 1) * down_.x,
                     chroma.y + (blocks - 1) * across_.y + (blockRows - 1) * down_.y};
    const Point corner{std::min(chroma.x, last.x), std::min(chroma.y, last.y)};
    const Plane packed{planar.data(), std::abs(last.x - chroma.x) + 1, 1};
    TileTurner::turnBytes(plane.bytes + offset(plane, corner), plane.pixelStride, plane.rowStride,
                          packed.rowStride, std::abs(last.y - chroma.y) + 1, planar.data(),
                          packed.rowStride);
    const Point start{chroma.x - corner.x, chroma.y - corner.y};
    TileTurner::turnBytes(packed.bytes + offset(packed, start), offset(packed, across_),
                          offset(packed, down_), blocks, blockRows, target, blocks);
}

// Turned: a tile of luma and chroma samples is gathered into packed rows, then converted.
void UprightFrame::convertYuvTiles(const QRect& rect, uint32_t* out) const {
    YuvRowConverter converter(kTileColumns);
    const std::size_t chromaSamples = std::size_t(kTileRows / 2 + 1) * (kTileColumns / 2 + 1);
    std::vector<uint8_t> luma(std::size_t(kTileRows) * kTileColumns);
    std::vector<uint8_t> u(chromaSamples);
    std::vector<uint8_t> v(chromaSamples);
    std::vector<uint8_t> planar(chromaSamples);
    const std::ptrdiff_t lumaAcross = offset(luma_, across_);
    const std::ptrdiff_t lumaDown = offset(luma_, down_);
    forEachTile(rect, [&](int x0, int y0, int columns, int rows) {
        TileTurner::turnBytes(luma_.bytes + offset(luma_, sourceOf(x0, y0)), lumaAcross, lumaDown,
                              columns, rows, luma.data(), columns);
        const int firstBlock = (x0 + phaseX_) / 2;
        const int blocks = (x0 + columns - 1 + phaseX_) / 2 - firstBlock + 1;
        const int firstBlockRow = (y0 + phaseY_) / 2;
        const int blockRows = (y0 + rows - 1 + phaseY_) / 2 - firstBlockRow + 1;
        // Any pixel of the first block gives the block's chroma sample.
        const Point pixel = sourceOf(std::max(2 * firstBlock - phaseX_, 0),
                                     std::max(2 * firstBlockRow - phaseY_, 0));
        const Point chroma{pixel.x / 2, pixel.y / 2};
        turnChroma(u_, chroma, blocks, blockRows, planar, u.data());
        turnChroma(v_, chroma, blocks, blockRows, planar, v.data());
        uint32_t* tile = out + std::ptrdiff_t(y0 - rect.y()) * rect.width() + (x0 - rect.x());
        forEachRowPair(y0, rows, phaseY_, [&](int y, int pairRows) {
            const int row = (y + phaseY_) / 2 - firstBlockRow;
            converter.setChromaRow(u.data() + row * blocks, v.data() + row * blocks, 1, blocks);
            const uint8_t* first = luma.data() + (y - y0) * columns;
            uint32_t* target = tile + std::ptrdiff_t(y - y0) * rect.width();
            converter.convertRows(first, pairRows == 2 ? first + columns : nullptr,
                                  (x0 + phaseX_) % 2, columns, target, target + rect.width());
        });
    });
}

void UprightFrame::convertBgra(const QRect& rect, uint32_t* out) const {
    const std::ptrdiff_t across = offset(bgra_, across_);
    const std::ptrdiff_t down = offset(bgra_, down_);
    if (quarterTurns_ == 0) {
        // Unturned: whole rows.
        TileTurner::turnBgra(bgra_.bytes + offset(bgra_, {rect.x(), rect.y()}), across, down,
                             rect.width(), rect.height(), out, rect.width());
        return;
    }
    forEachTile(rect, [&](int x0, int y0, int columns, int rows) {
        TileTurner::turnBgra(
            bgra_.bytes + offset(bgra_, sourceOf(x0, y0)), across, down, columns, rows,
            out + std::ptrdiff_t(y0 - rect.y()) * rect.width() + (x0 - rect.x()), rect.width());
    });
}

}  // namespace kit
