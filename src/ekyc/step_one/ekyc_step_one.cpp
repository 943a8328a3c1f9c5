#include "ekyc/step_one/ekyc_step_one.h"

#include "ekyc/helpers/event_helper.h"
#include "ekyc/step_one/ekyc_step_one_notifier.h"

namespace ekyc {

EKycStepOne::EKycStepOne(platform::CameraList cameras) : cameras_(std::move(cameras)) {
    setObjectName(QStringLiteral("EKycStepOne"));
}

void EKycStepOne::onInserted() {
    EventHelper::registerEvent(QStringLiteral("registration_start"), QString());
    read<EKycStepOneNotifier>()->setCameras(cameras_);
}

}  // namespace ekyc
