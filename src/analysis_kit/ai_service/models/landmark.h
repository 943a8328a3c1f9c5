#pragma once

namespace kit {

// One keypoint of a face, as fractions of the image width and height.
struct Landmark {
    double x = 0;
    double y = 0;

    bool operator==(const Landmark&) const = default;
};

}  // namespace kit
