#pragma once

#include <QCoro/QCoroTask>

#include "platform/camera/camera_description.h"

namespace ekyc {

// The phone's cameras, as start-up found them; empty until then.
extern platform::CameraList cameras;

// Starts the module: lists the cameras, then mounts the scope of the step state holders and
// the shell whose home page is step one.
QCoro::Task<> main();

}  // namespace ekyc
