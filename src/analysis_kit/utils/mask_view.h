#pragma once

namespace kit {

// The capture rectangle on the screen, in logical pixels from the screen's top-left corner.
struct MaskView {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace kit
