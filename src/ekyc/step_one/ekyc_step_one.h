#pragma once

#include "platform/camera/camera_description.h"
#include "platform/ui/page.h"

namespace ekyc {

// The home page: registration with the phone and identity numbers.
class EKycStepOne : public platform::Page {
    Q_OBJECT
public:
    explicit EKycStepOne(platform::CameraList cameras);

protected:
    void onInserted() override;

private:
    platform::CameraList cameras_;
};

}  // namespace ekyc
