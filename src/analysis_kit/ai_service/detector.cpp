#include "analysis_kit/ai_service/detector.h"

namespace kit {

const OptionsFace Detector::options = [] {
    OptionsFace o;
    o.classCount = 1;
    o.boxCount = 896;
    o.valuesPerBox = 16;
    o.keypointOffset = 4;
    o.scoreClip = 100.0;
    o.minScore = 0.8;
    o.keypointCount = 6;
    o.valuesPerKeypoint = 2;
    o.boxOffset = 0;
    o.scaleX = o.scaleY = o.scaleW = o.scaleH = 256.0;
    o.applyExponentialOnBoxSize = false;
    o.reverseOutputOrder = true;
    o.sigmoidScore = true;
    o.flipVertically = false;
    return o;
}();

const AnchorOption Detector::anchors = [] {
    AnchorOption a;
    a.inputWidth = 256;
    a.inputHeight = 256;
    a.minScale = 0.1484375;
    a.maxScale = 0.75;
    a.offsetX = 0.5;
    a.offsetY = 0.5;
    a.layerCount = 4;
    a.strides = {16, 32, 32, 32};
    a.aspectRatios = {1.0};
    a.reduceLowestLayer = false;
    a.interpolatedScaleAspectRatio = 1.0;
    a.fixedAnchorSize = true;
    return a;
}();

}  // namespace kit
