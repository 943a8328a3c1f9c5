/*
 * Builds the camera error: it keeps the code and description and joins them into the what() text,
 * for example "CameraException(CameraNotFound, No camera named x)".
 */
#include "platform/camera/camera_exception.h"

namespace platform {

CameraException::CameraException(QString code, QString description)
    : std::runtime_error(
          QStringLiteral("CameraException(%1, %2)").arg(code, description).toStdString()),
      code_(std::move(code)),
      description_(std::move(description)) {}

}  // namespace platform
