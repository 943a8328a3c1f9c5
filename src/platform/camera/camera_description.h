#pragma once

#include <QList>
#include <QString>

namespace platform {

enum class CameraLensDirection { Front, Back, External };

// One camera of the phone as the camera platform lists it.
struct CameraDescription {
    QString name;
    CameraLensDirection lensDirection = CameraLensDirection::Back;
    // Clockwise degrees the sensor image must turn to stand upright.
    int sensorOrientation = 0;

    bool operator==(const CameraDescription&) const = default;
};

using CameraList = QList<CameraDescription>;

}  // namespace platform
