/*
 * Prepares everything a test needs to get through step three: it installs the three models into a
 * private asset bundle and swaps the camera factory for one that builds synthetic controllers.
 * Each controller is kept in opened, and its frames are drawn when requested, so a change to card
 * affects the frames that follow it. The destructor removes the factory, because the factory
 * captures this.
 */
#include "support/road_cameras.h"

#include <QImage>

#include "analysis_kit/ai_service/card_liveness.h"
#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/face_liveness.h"
#include "support/face_test_fixtures.h"
#include "support/generated_models.h"

using platform::SyntheticCameraController;

RoadCameras::RoadCameras() {
    bundle_.install(kit::CardLiveness::modelAsset, GeneratedModels::cardClassifier());
    // One face of size 674 at the centre anchor; the detector model is generated to find exactly
    // this face.
    const FaceTestFixtures::Face face{FaceTestFixtures::kCentreAnchor,
                                      FaceTestFixtures::rawFace(674, 0.5, 0.5, 0.7)};
    bundle_.install(kit::Detector::modelAsset, FaceTestFixtures::detector({face}));
    bundle_.install(kit::FaceLiveness::modelAsset, GeneratedModels::occlusionClassifier());
    platform::CameraController::setFactory([this](const platform::CameraDescription& camera,
                                                  platform::ResolutionPreset preset, bool audio) {
        SyntheticCameraController::Options options;
        // Only the camera named "0" shows the card; every other camera gets the face frame.
        const bool cardCamera = camera.name == QLatin1String("0");
        // The frame index is ignored, and card is read each time a frame is made, so a test can
        // switch from the front to the back of the card while the camera is running.
        options.generator = [this, cardCamera](int) {
            // The card camera makes 480x270 frames and the other cameras make 320x180 frames.
            QImage frame(cardCamera ? QSize(480, 270) : QSize(320, 180), QImage::Format_RGB32);
            frame.fill(cardCamera ? card : QColor(Qt::red));
            return frame;
        };
        auto controller =
            std::make_shared<SyntheticCameraController>(camera, preset, audio, options);
        opened.push_back(controller);
        return controller;
    });
}

RoadCameras::~RoadCameras() {
    // Removing the factory here prevents any later camera from calling a lambda that holds a
    // dangling this.
    platform::CameraController::setFactory({});
}
