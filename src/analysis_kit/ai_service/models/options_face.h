#pragma once

namespace kit {

// How the detector's raw outputs are read. The face model gives box sizes as they are, x before
// y, scores as logits and an upright image; the four flags record exactly that.
struct OptionsFace {
    int classCount = 0;
    int boxCount = 0;
    int valuesPerBox = 0;
    int keypointOffset = 0;
    double scoreClip = 0;
    double minScore = 0;
    int keypointCount = 0;
    int valuesPerKeypoint = 0;
    int boxOffset = 0;
    double scaleX = 1;
    double scaleY = 1;
    double scaleW = 1;
    double scaleH = 1;
    bool applyExponentialOnBoxSize = false;
    bool reverseOutputOrder = true;
    bool sigmoidScore = true;
    bool flipVertically = false;
};

}  // namespace kit
