/*
 * Builds the detector's anchor list from an AnchorOption. getAnchors walks the strides in runs of
 * equal value. For each run, groupSizes collects one size per aspect ratio per layer, plus an
 * interpolated size when that ratio is positive, and appendGrid lays those sizes over every cell
 * of the run's grid. Centres and sizes are fractions of the input, and scales rise linearly from
 * minScale to maxScale across layers.
 */
#include "analysis_kit/ai_service/anchors.h"

#include <cmath>

namespace kit {

namespace {

struct AnchorSize {
    double height;
    double width;
};

double layerScale(const AnchorOption& options, int layer) {
    const int count = static_cast<int>(options.strides.size());
    if (count == 1) {
        return (options.minScale + options.maxScale) / 2;
    }
    // Scale is linear in the layer index: with four layers, 0.1484375 and 0.75, layer 1 gets
    // 0.1484375 + 0.6015625 / 3 ≈ 0.349.
    return options.minScale + (options.maxScale - options.minScale) * layer / (count - 1);
}

AnchorSize sizeFor(double scale, double ratio) {
    // Height over width comes out as 1 / ratio, while height times width stays scale squared.
    const double root = std::sqrt(ratio);
    return {scale / root, scale * root};
}

// Two or more consecutive layers with the same stride share one grid.
std::vector<AnchorSize> groupSizes(const AnchorOption& options, int first, int end) {
    const int count = static_cast<int>(options.strides.size());
    std::vector<AnchorSize> sizes;
    for (int layer = first; layer < end; ++layer) {
        const double scale = layerScale(options, layer);
        for (double ratio : options.aspectRatios) {
            sizes.push_back(sizeFor(scale, ratio));
        }
        if (options.interpolatedScaleAspectRatio > 0) {
            // The last layer pairs with scale 1.0, so its interpolated size is sqrt(scale).
            const double next = layer == count - 1 ? 1.0 : layerScale(options, layer + 1);
            sizes.push_back(sizeFor(std::sqrt(scale * next), options.interpolatedScaleAspectRatio));
        }
    }
    return sizes;
}

int groupEnd(const AnchorOption& options, int first) {
    int end = first;
    while (end < static_cast<int>(options.strides.size()) &&
           options.strides[end] == options.strides[first]) {
        ++end;
    }
    return end;
}

void appendGrid(const AnchorOption& options, int first, const std::vector<AnchorSize>& sizes,
                std::vector<Anchor>& anchors) {
    const int stride = options.strides[first];
    int gridHeight = static_cast<int>(std::ceil(static_cast<double>(options.inputHeight) / stride));
    int gridWidth = static_cast<int>(std::ceil(static_cast<double>(options.inputWidth) / stride));
    // Explicit feature-map sizes replace the ceil(input / stride) grid; without them, 256 / 16
    // gives 16 x 16 cells.
    if (options.featureMapHeightSize() > 0) {
        gridHeight = options.featureMapHeight[first];
        gridWidth = options.featureMapWidth[first];
    }
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            for (const AnchorSize& size : sizes) {
                Anchor anchor;
                // A centre sits at its cell plus the offset, over the grid size: x = 3, offset 0.5
                // and width 16 give 3.5 / 16 = 0.21875.
                anchor.centerX = (x + options.offsetX) / gridWidth;
                anchor.centerY = (y + options.offsetY) / gridHeight;
                anchor.height = options.fixedAnchorSize ? 1.0 : size.height;
                anchor.width = options.fixedAnchorSize ? 1.0 : size.width;
                anchors.push_back(anchor);
            }
        }
    }
}

}  // namespace

std::vector<Anchor> getAnchors(const AnchorOption& options) {
    std::vector<Anchor> anchors;
    // The strides must give exactly one entry per layer; otherwise no anchors are built.
    if (static_cast<int>(options.strides.size()) != options.layerCount) {
        return anchors;
    }
    int first = 0;
    while (first < options.layerCount) {
        const int end = groupEnd(options, first);
        appendGrid(options, first, groupSizes(options, first, end), anchors);
        first = end;
    }
    return anchors;
}

}  // namespace kit
