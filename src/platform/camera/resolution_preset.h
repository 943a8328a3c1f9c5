#pragma once

#include <QSize>

namespace platform {

// How large the frames of a camera should be; the camera picks its closest format.
enum class ResolutionPreset { Low, Medium, High, VeryHigh };

// Landscape, as cameras report sizes.
inline QSize targetSize(ResolutionPreset preset) {
    switch (preset) {
        case ResolutionPreset::Low:
            return {320, 240};
        case ResolutionPreset::Medium:
            return {720, 480};
        case ResolutionPreset::High:
            return {1280, 720};
        case ResolutionPreset::VeryHigh:
            return {1920, 1080};
    }
    return {1280, 720};
}

}  // namespace platform
