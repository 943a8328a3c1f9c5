/*
 * Lists cameras, either from a replaceable source function or from Qt Multimedia's video inputs.
 * Each device becomes a description whose name is its id text.
 */
#include "platform/camera/camera_registry.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace platform {

namespace {

CameraRegistry::Source& source() {
    static CameraRegistry::Source s;
    return s;
}

CameraLensDirection directionOf(QCameraDevice::Position position) {
    switch (position) {
        case QCameraDevice::FrontFace:
            return CameraLensDirection::Front;
        case QCameraDevice::BackFace:
            return CameraLensDirection::Back;
        // An unspecified or any other position counts as external.
        default:
            return CameraLensDirection::External;
    }
}

}  // namespace

QCoro::Task<CameraList> CameraRegistry::availableCameras() {
    if (source()) {
        // A set source is used instead of the system list; an exception it throws comes out of the
        // awaiting coroutine.
        co_return source()();
    }
    co_return systemCameras();
}

void CameraRegistry::setSource(Source s) {
    source() = std::move(s);
}

CameraList CameraRegistry::systemCameras() {
    CameraList cameras;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        // Desktop cameras deliver upright frames; phones report their sensor's turn.
        cameras.append({QString::fromUtf8(device.id()), directionOf(device.position()), 0});
    }
    return cameras;
}

}  // namespace platform
