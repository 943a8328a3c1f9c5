/*
 * Plain settings for the detector's anchor grid: model input size, scale range, offsets, per-layer
 * feature-map sizes and strides, and aspect ratios.
 */
#pragma once

#include <vector>

namespace kit {

// How the detector's grid of anchors is laid out.
struct AnchorOption {
    int inputWidth = 0;
    int inputHeight = 0;
    double minScale = 0;
    double maxScale = 0;
    double offsetX = 0;
    double offsetY = 0;
    int layerCount = 0;
    std::vector<int> featureMapWidth;
    std::vector<int> featureMapHeight;
    std::vector<int> strides;
    std::vector<double> aspectRatios;
    bool reduceLowestLayer = false;
    double interpolatedScaleAspectRatio = 0;
    bool fixedAnchorSize = false;

    // The number of per-layer heights, narrowed from size_t to int.
    int featureMapHeightSize() const { return static_cast<int>(featureMapHeight.size()); }
};

}  // namespace kit
