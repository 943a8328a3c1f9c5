#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analysis_kit/ai_service/models/anchor.h"
#include "analysis_kit/ai_service/models/anchor_option.h"
#include "analysis_kit/ai_service/models/detection.h"
#include "analysis_kit/ai_service/models/options_face.h"
#include "platform/image/rgb_image.h"
#include "platform/inference/interpreter.h"

namespace kit {

// The face model's raw outputs, in tensor order.
struct FaceModelOutputs {
    std::vector<double> boxes;
    std::vector<double> scores;
};

// Finds faces with the single-shot face model (896 boxes on a 256 x 256 input). Results are
// fractions of the image given to predict.
class Detector {
public:
    static const OptionsFace options;
    static const AnchorOption anchors;
    static const QString modelAsset;

    // Loads the face model from the app's assets and owns it.
    Detector();
    // Runs on an interpreter that someone else owns and keeps alive.
    explicit Detector(platform::Interpreter* interpreter);

    platform::Interpreter* interpreter() const { return interpreter_; }

    // Nothing when there is no interpreter.
    std::optional<std::vector<Detection>> predict(const platform::RgbImage& image);

    // The model input: red, green and blue resized to the input shape, scaled to -1 ... 1.
    std::vector<float> getProcessedImage(const platform::RgbImage& image,
                                         const std::vector<int>& shape) const;
    FaceModelOutputs infer(const std::vector<float>& input);
    // Decoding, suppression in pixels of a width x height image, and the false-box removal.
    std::vector<Detection> postProcess(const FaceModelOutputs& outputs, int width, int height);

private:
    void _loadModel();
    const std::vector<Anchor>& anchorList();

    std::unique_ptr<platform::Interpreter> ownModel_;
    platform::Interpreter* interpreter_ = nullptr;
    std::vector<Anchor> anchors_;
};

}  // namespace kit
