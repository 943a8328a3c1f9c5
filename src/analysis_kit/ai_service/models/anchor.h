#pragma once

namespace kit {

// A prior box of the detector, as fractions of the model input.
struct Anchor {
    double centerX = 0;
    double centerY = 0;
    double height = 0;
    double width = 0;

    bool operator==(const Anchor&) const = default;
};

}  // namespace kit
