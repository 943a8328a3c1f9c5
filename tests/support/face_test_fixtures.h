#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis_kit/utils/sdk_config.h"

// Configuration and detector models for the face pipeline's tests and benchmark.
class FaceTestFixtures {
public:
    // An anchor of the 8 x 8 grid whose centre is (0.4375, 0.4375).
    static constexpr int kCentreAnchor = 674;
    // The first anchor, centre (1/32, 1/32).
    static constexpr int kCornerAnchor = 0;

    // The model's raw values at `anchor` for a square face of `size` (fraction of the input)
    // centred at (centerX, centerY). Its right ear-eye-mouth triangle has twice the area of the
    // left one.
    static std::array<float, 16> rawFace(int anchor, double centerX, double centerY, double size);

    struct Face {
        int anchor;
        std::array<float, 16> box;
        // Raw, before the sigmoid. Faces of equal score would suppress each other.
        float score = 5.0f;
    };
    // A detector that finds these faces in any picture, nothing else.
    static QByteArray detector(const std::vector<Face>& faces);

    // A 360 x 640 screen, the rectangle (0, 160, 360, 320), a back camera turned by 90 degrees.
    static kit::SdkConfig livenessConfig();
};
