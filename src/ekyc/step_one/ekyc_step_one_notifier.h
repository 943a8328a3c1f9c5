#pragma once

#include "platform/camera/camera_description.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

class EKycStepOneNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    // Stored silently: nothing on the page depends on it.
    void setCameras(const platform::CameraList& cameras) { cameras_ = cameras; }
    const platform::CameraList& cameras() const { return cameras_; }

private:
    platform::CameraList cameras_;
};

}  // namespace ekyc
