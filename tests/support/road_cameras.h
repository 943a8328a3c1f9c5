#pragma once

#include <QColor>
#include <memory>
#include <vector>

#include "platform/camera/synthetic_camera_controller.h"
#include "support/test_asset_bundle.h"

// What a road through step three needs of the phone: the three models, generated so that the
// pictures below pass, and two synthetic cameras. The back camera ("0") shows a card whose colour
// the test sets (red: its front, green: its back to the generated card model), the front camera
// ("1") a face the generated face models accept.
class RoadCameras {
public:
    RoadCameras();
    ~RoadCameras();
    RoadCameras(const RoadCameras&) = delete;
    RoadCameras& operator=(const RoadCameras&) = delete;

    QColor card = Qt::red;
    // Every camera the module opened, first first.
    std::vector<std::shared_ptr<platform::SyntheticCameraController>> opened;

private:
    TestAssetBundle bundle_;
};
