#pragma once

#include <QCoro/QCoroTask>
#include <functional>

#include "platform/camera/camera_description.h"

namespace platform {

// Lists the phone's cameras.
class CameraRegistry {
public:
    // Throws CameraException when the camera platform cannot list them.
    static QCoro::Task<CameraList> availableCameras();

    using Source = std::function<CameraList()>;
    // Replaces the machine's cameras (tests, machines without a camera); empty restores them.
    static void setSource(Source source);

private:
    static CameraList systemCameras();
};

}  // namespace platform
