#pragma once

#include <QVideoFrame>

#include "platform/camera/camera_image.h"

namespace platform {

// Turns a Qt Multimedia frame into the frame type the module reads: YUV 4:2:0 planes for the
// planar and semi-planar YUV layouts, BGRA 8888 for everything else.
class VideoFrameConverter {
public:
    // An empty frame (no planes) when the frame can not be read.
    static CameraImage toCameraImage(QVideoFrame frame);
};

}  // namespace platform
