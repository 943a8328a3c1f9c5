#pragma once

#include <vector>

#include "analysis_kit/ai_service/models/detection.h"

namespace kit {

// Positions of the detections at the model's known false box (top right corner, 9 % wide and
// high), compared in whole percent.
std::vector<std::size_t> inCorrectIndex(const std::vector<Detection>& detections);

// Removes the last of those detections, if any; at most one.
std::vector<Detection> removeInCorrectIndex(std::vector<Detection> detections);

}  // namespace kit
