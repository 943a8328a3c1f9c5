#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/image/rgb_image.h"
#include "platform/inference/interpreter.h"

namespace kit {

// The face-occlusion classifier: scores for no cover, hand, mask, sunglasses and other cover.
class FaceLiveness {
public:
    static const QString modelAsset;

    // Loads the occlusion model from the app's assets and owns it.
    FaceLiveness();
    // Runs on an interpreter that someone else owns and keeps alive.
    explicit FaceLiveness(platform::Interpreter* interpreter);

    platform::Interpreter* interpreter() const { return interpreter_; }

    // Nothing when there is no interpreter.
    std::optional<std::vector<float>> predict(const platform::RgbImage& image);

    // Red, green and blue (0 to 255) resized to the input shape; no normalisation.
    std::vector<float> getProcessedImage(const platform::RgbImage& image,
                                         const std::vector<int>& shape) const;

private:
    void _loadModel();

    std::unique_ptr<platform::Interpreter> ownModel_;
    platform::Interpreter* interpreter_ = nullptr;
};

}  // namespace kit
