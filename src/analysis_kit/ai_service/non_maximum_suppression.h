#pragma once

#include <vector>

#include "analysis_kit/ai_service/models/detection.h"

namespace kit {

// Keeps the best-scored detections, highest first, dropping every other one whose overlap with a
// kept one is above 0.3. Boxes are compared in pixels of an image of width x height. Of
// detections with exactly equal scores only the first in list order takes part.
std::vector<Detection> origNms(const std::vector<Detection>& detections, int width, int height);

}  // namespace kit
