/*
 * Finds detections whose rounded box is exactly x 89%, y 2%, width 9% and height 9%, and removes
 * the last such match.
 */
#include "analysis_kit/ai_service/incorrect_detection_removal.h"

#include <cmath>

namespace kit {

namespace {

long percent(double fraction) {
    // Rounds half away from zero: 0.887 becomes 89 and 0.094 becomes 9.
    return std::lround(fraction * 100);
}

bool isFixedFalseBox(const Detection& detection) {
    return percent(detection.xMin) == 89 && percent(detection.yMin) == 2 &&
           percent(detection.width) == 9 && percent(detection.height) == 9;
}

}  // namespace

std::vector<std::size_t> inCorrectIndex(const std::vector<Detection>& detections) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < detections.size(); ++i) {
        if (isFixedFalseBox(detections[i])) {
            found.push_back(i);
        }
    }
    return found;
}

std::vector<Detection> removeInCorrectIndex(std::vector<Detection> detections) {
    const std::vector<std::size_t> found = inCorrectIndex(detections);
    if (!found.empty()) {
        // Only the match with the highest index is erased; any earlier matches remain in the list.
        detections.erase(detections.begin() + static_cast<std::ptrdiff_t>(found.back()));
    }
    return detections;
}

}  // namespace kit
