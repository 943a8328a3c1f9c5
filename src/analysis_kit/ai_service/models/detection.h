#pragma once

#include <vector>

#include "analysis_kit/ai_service/models/landmark.h"

namespace kit {

// One face found, as fractions of the image that was searched. The landmarks are, in order:
// right eye, left eye, nose tip, mouth, right ear, left ear.
struct Detection {
    double score = 0;
    double xMin = 0;
    double yMin = 0;
    double width = 0;
    double height = 0;
    std::vector<Landmark> landmarks;

    bool operator==(const Detection&) const = default;
};

}  // namespace kit
