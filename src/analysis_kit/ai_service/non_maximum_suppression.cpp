/*
 * Non-maximum suppression of face detections. Boxes become pixel rectangles, and candidates are
 * indices ordered by ascending score. The loop keeps the highest remaining candidate and drops
 * every other candidate whose intersection over union with it exceeds the threshold. Candidate
 * indices point back into both the input list and the boxes vector, so the two share one indexing.
 */
#include "analysis_kit/ai_service/non_maximum_suppression.h"

#include <algorithm>

namespace kit {

namespace {

// An intersection over union above this ratio counts as the same face.
constexpr double kOverlapThreshold = 0.3;

struct PixelBox {
    double x1;
    double y1;
    double x2;
    double y2;

    double area() const { return (x2 - x1) * (y2 - y1); }
};

PixelBox pixelBox(const Detection& detection, int width, int height) {
    return {detection.xMin * width, detection.yMin * height,
            (detection.xMin + detection.width) * width,
            (detection.yMin + detection.height) * height};
}

// Overlap width and height are clamped at zero, so disjoint boxes give 0. Two disjoint zero-area
// boxes give 0/0, which is a NaN.
double overlap(const PixelBox& a, const PixelBox& b) {
    const double w = std::max(0.0, std::min(a.x2, b.x2) - std::max(a.x1, b.x1));
    const double h = std::max(0.0, std::min(a.y2, b.y2) - std::max(a.y1, b.y1));
    const double intersection = w * h;
    return intersection / (a.area() + b.area() - intersection);
}

// Ascending scores, each mapped to the first detection carrying that score.
std::vector<std::size_t> candidatesByScore(const std::vector<Detection>& detections) {
    std::vector<double> scores;
    for (const Detection& detection : detections) {
        scores.push_back(detection.score);
    }
    std::sort(scores.begin(), scores.end());
    std::vector<std::size_t> candidates;
    // find_if returns the first match, so equal scores map to the same index again. For example,
    // scores {0.9, 0.9} yield candidates {0, 0}, and only detection 0 is ever kept.
    for (double score : scores) {
        const auto first = std::find_if(detections.begin(), detections.end(),
                                        [score](const Detection& d) { return d.score == score; });
        if (first != detections.end()) {
            candidates.push_back(static_cast<std::size_t>(first - detections.begin()));
        }
    }
    return candidates;
}

void removeFirst(std::vector<std::size_t>& list, std::size_t value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

std::vector<Detection> origNms(const std::vector<Detection>& detections, int width, int height) {
    std::vector<PixelBox> boxes;
    for (const Detection& detection : detections) {
        boxes.push_back(pixelBox(detection, width, height));
    }
    std::vector<std::size_t> candidates = candidatesByScore(detections);
    std::vector<Detection> kept;
    while (!candidates.empty()) {
        const std::size_t chosen = candidates.back();
        kept.push_back(detections[chosen]);
        std::vector<std::size_t> suppressed;
        // The chosen index is the last entry, so j stops before it. A duplicate of the chosen
        // index lower in the list overlaps itself fully when its area is nonzero, so it is
        // suppressed too.
        for (std::size_t j = 0; j + 1 < candidates.size(); ++j) {
            // A NaN overlap is not above the threshold, so such a box stays.
            if (overlap(boxes[chosen], boxes[candidates[j]]) > kOverlapThreshold) {
                suppressed.push_back(candidates[j]);
            }
        }
        candidates.pop_back();
        for (std::size_t index : suppressed) {
            removeFirst(candidates, index);
        }
    }
    return kept;
}

}  // namespace kit
