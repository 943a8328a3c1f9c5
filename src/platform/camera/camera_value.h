#pragma once

#include <QSize>

namespace platform {

// What a camera controller reports about itself.
struct CameraValue {
    bool isInitialized = false;
    // Landscape size of the preview frames; empty until initialised.
    QSize previewSize;
    bool isRecordingVideo = false;
    bool isStreamingImages = false;

    bool operator==(const CameraValue&) const = default;
};

}  // namespace platform
