#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tflitegen {

// .tflite models with the shapes of the kit's three models and weights chosen so that the answer
// is known, plus two models of realistic structure and size for the benchmarks.
class TestModels {
public:
    static constexpr int kDetectorBoxes = 896;
    static constexpr int kDetectorValuesPerBox = 16;

    // Input float32 [1, size, size, 3], output float32 [1, classes]: the softmax of
    // 0.1 x the mean red, green and blue value, each feeding the logit of its chosen class.
    static std::vector<uint8_t> colourClassifier(int inputSize, int classes, int redClass,
                                                 int greenClass, int blueClass);
    // Card classes: red -> valid_front_CCCD (1), green -> valid_back_CCCD (2),
    // blue -> valid_PASSPORT (25).
    static std::vector<uint8_t> cardClassifier();
    // Occlusion classes: red -> none (0), green -> hand (1), blue -> mask (2).
    static std::vector<uint8_t> occlusionClassifier();

    // Input float32 [1, 256, 256, 3]; output 0 [1, 896, 16] holds `boxes`, output 1
    // [1, 896, 1] holds `scores`, whatever the input.
    static std::vector<uint8_t> faceDetector(const std::vector<float>& boxes,
                                             const std::vector<float>& scores);
    // One raw score `score` and raw box values `box` at `anchor`; every other box is zero
    // with the raw score `otherScores`.
    static std::vector<uint8_t> faceDetectorWithOneFace(int anchor,
                                                        const std::array<float, 16>& box,
                                                        float score, float otherScores = -100.0f);

    // MobileNetV2 (width 0.25, 224 x 224) layer structure with fixed pseudo-random weights.
    static std::vector<uint8_t> mobileNetV2Classifier(int classes = 26);
    // BlazeFace (5 single and 6 double blocks, 5x5 depthwise) on a 256 x 256 input, with the
    // face detector's two outputs.
    static std::vector<uint8_t> blazeFaceDetector();
};

}  // namespace tflitegen
