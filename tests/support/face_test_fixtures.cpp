/*
 * Builds inputs for face tests. rawFace turns a face centre and size into the 16 raw values
 * relative to one detector anchor. detector places such values and their scores at chosen anchors
 * and hands them to GeneratedModels::faceDetector. livenessConfig gives a fixed SdkConfig for
 * liveness tests.
 */
#include "face_test_fixtures.h"

#include "analysis_kit/ai_service/anchors.h"
#include "analysis_kit/ai_service/detector.h"
#include "generated_models.h"

std::array<float, 16> FaceTestFixtures::rawFace(int anchor, double centerX, double centerY,
                                                double size) {
    // at() throws std::out_of_range for an anchor index past the list.
    const kit::Anchor a = kit::getAnchors(kit::Detector::anchors).at(anchor);
    // Coordinates become offsets from the anchor's centre, scaled by 256.
    const auto rawX = [&](double x) { return float((x - a.centerX) * 256); };
    const auto rawY = [&](double y) { return float((y - a.centerY) * 256); };
    // Right eye, left eye, nose tip, mouth, right ear, left ear, as offsets in face sizes.
    const std::array<std::array<double, 2>, 6> points = {{{-1.0 / 6, -1.0 / 6},
                                                          {1.0 / 6, -1.0 / 6},
                                                          {0, 1.0 / 6},
                                                          {0, 0.5},
                                                          {-0.5, -1.0 / 6},
                                                          {1.0 / 3, -1.0 / 6}}};
    // Centre x and y, then the size twice, followed by six keypoint pairs at indices 4 to 15.
    std::array<float, 16> raw{rawX(centerX), rawY(centerY), float(size * 256), float(size * 256)};
    for (std::size_t k = 0; k < points.size(); ++k) {
        raw[4 + 2 * k] = rawX(centerX + points[k][0] * size);
        raw[5 + 2 * k] = rawY(centerY + points[k][1] * size);
    }
    return raw;
}

QByteArray FaceTestFixtures::detector(const std::vector<Face>& faces) {
    // Sixteen floats per anchor slot; a later face at the same anchor overwrites an earlier one.
    std::vector<float> boxes(896 * 16, 0.0f);
    // Anchors no face names keep zero boxes and a score of -100.
    std::vector<float> scores(896, -100.0f);
    for (const Face& face : faces) {
        std::copy(face.box.begin(), face.box.end(), boxes.begin() + face.anchor * 16);
        scores[face.anchor] = face.score;
    }
    return GeneratedModels::faceDetector(boxes, scores);
}

kit::SdkConfig FaceTestFixtures::livenessConfig() {
    kit::SdkConfig config;
    config.screenSize = QSizeF(360, 640);
    config.maskView = {0, 160, 360, 320};
    config.validationStep = kit::ValidationStep::CARDBACK;
    config.camera = {QStringLiteral("back"), platform::CameraLensDirection::Back, 90};
    return config;
}
