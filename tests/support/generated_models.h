#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The .tflite files the build writes (tools/tflite_model_generator), and models made on the spot.
class GeneratedModels {
public:
    // Card classes: red -> valid_front_CCCD, green -> valid_back_CCCD, blue -> valid_PASSPORT.
    static QByteArray cardClassifier() { return file("card_classifier.tflite"); }
    // Occlusion classes: red -> 0, green -> 1, blue -> 2.
    static QByteArray occlusionClassifier() { return file("occlusion_classifier.tflite"); }
    static QByteArray mobileNetV2Classifier() { return file("mobilenet_v2_benchmark.tflite"); }
    static QByteArray blazeFaceDetector() { return file("blazeface_benchmark.tflite"); }

    // A face detector whose raw outputs are these constants for any picture: `box` (16 raw
    // values) and `score` (raw, before the sigmoid) at `anchor`, zeros and `otherScores` elsewhere.
    static QByteArray faceDetector(int anchor, const std::array<float, 16>& box, float score,
                                   float otherScores = -100.0f);
    static QByteArray faceDetector(const std::vector<float>& boxes,
                                   const std::vector<float>& scores);

    static QString path(const QString& fileName);
    static QByteArray file(const QString& fileName);
    static QByteArray bytes(const std::vector<uint8_t>& model);
};
