/*
 * Runs the face detector end to end. predict scales the image to the input tensor, and infer
 * copies it through the interpreter and reads both outputs. postProcess decodes them with the
 * static options against anchors built on first use, then suppresses overlaps and drops a known
 * false box. The interpreter is either loaded and owned here or borrowed; without one, predict
 * returns nothing.
 */
#include "analysis_kit/ai_service/detector.h"

#include "analysis_kit/ai_service/anchors.h"
#include "analysis_kit/ai_service/detection_decoding.h"
#include "analysis_kit/ai_service/incorrect_detection_removal.h"
#include "analysis_kit/ai_service/non_maximum_suppression.h"
#include "analysis_kit/utils/kit_settings.h"
#include "platform/log/debug_log.h"

namespace kit {

namespace {

// Maps channel values 0 to 255 onto -1 to 1: (0 - 127.5) / 127.5 = -1 and (255 - 127.5) / 127.5 =
// 1.
constexpr float kMean = 127.5f;
constexpr float kStd = 127.5f;

// Widens an output tensor's floats to doubles, with the length taken from its byte size.
std::vector<double> readOutput(platform::Interpreter& interpreter, int index) {
    std::vector<float> values(interpreter.outputTensor(index).byteSize / sizeof(float));
    interpreter.copyFromOutput(index, values.data(), values.size() * sizeof(float));
    return {values.begin(), values.end()};
}

}  // namespace

// 896 boxes with rows of 16 values: four box values, then six keypoints of two values each, all
// scaled by the 256-pixel input.
const OptionsFace Detector::options = [] {
    OptionsFace o;
    o.classCount = 1;
    o.boxCount = 896;
    o.valuesPerBox = 16;
    o.keypointOffset = 4;
    o.scoreClip = 100.0;
    o.minScore = 0.8;
    o.keypointCount = 6;
    o.valuesPerKeypoint = 2;
    o.boxOffset = 0;
    o.scaleX = o.scaleY = o.scaleW = o.scaleH = 256.0;
    o.applyExponentialOnBoxSize = false;
    o.reverseOutputOrder = true;
    o.sigmoidScore = true;
    o.flipVertically = false;
    return o;
}();

// Stride 16 gives a 16 x 16 grid, and the three stride-32 layers share one 8 x 8 grid. One ratio
// plus the interpolated size gives 2 and 6 anchors per cell: 512 + 384 = 896, matching boxCount.
const AnchorOption Detector::anchors = [] {
    AnchorOption a;
    a.inputWidth = 256;
    a.inputHeight = 256;
    a.minScale = 0.1484375;
    a.maxScale = 0.75;
    a.offsetX = 0.5;
    a.offsetY = 0.5;
    a.layerCount = 4;
    a.strides = {16, 32, 32, 32};
    a.aspectRatios = {1.0};
    a.reduceLowestLayer = false;
    a.interpolatedScaleAspectRatio = 1.0;
    a.fixedAnchorSize = true;
    return a;
}();

const QString Detector::modelAsset = QStringLiteral("models/face_detection_back.tflite");

Detector::Detector() {
    _loadModel();
}

Detector::Detector(platform::Interpreter* interpreter) : interpreter_(interpreter) {}

void Detector::_loadModel() {
    try {
        ownModel_ = platform::Interpreter::fromAsset(modelAsset, KitSettings::interpreterOptions());
        // interpreter_ points at the owned model only after a successful load; a failure leaves it
        // null and is logged.
        interpreter_ = ownModel_.get();
    } catch (const std::exception& error) {
        platform::DebugLog::print(QStringLiteral("Error while creating interpreter: ") +
                                  QString::fromUtf8(error.what()));
    }
}

std::optional<std::vector<Detection>> Detector::predict(const platform::RgbImage& image) {
    if (!interpreter_) {
        platform::DebugLog::print(QStringLiteral("Interpreter not initialized"));
        return std::nullopt;
    }
    // One request at a time: copy in, run and copy out must not interleave with another thread.
    auto lock = interpreter_->exclusiveUse();
    const std::vector<float> input = getProcessedImage(image, interpreter_->inputTensor(0).shape);
    return postProcess(infer(input), image.width(), image.height());
}

std::vector<float> Detector::getProcessedImage(const platform::RgbImage& image,
                                               const std::vector<int>& shape) const {
    if (shape.size() < 3) {
        throw platform::InterpreterError("The face model takes an image input");
    }
    // The shape is read as batch, height, width; resized takes the width first.
    const platform::RgbImage resized = image.resized(shape[2], shape[1]);
    std::vector<float> input;
    input.reserve(resized.pixels().size() * 3);
    for (uint32_t pixel : resized.pixels()) {
        input.push_back((platform::RgbImage::red(pixel) - kMean) / kStd);
        input.push_back((platform::RgbImage::green(pixel) - kMean) / kStd);
        input.push_back((platform::RgbImage::blue(pixel) - kMean) / kStd);
    }
    return input;
}

FaceModelOutputs Detector::infer(const std::vector<float>& input) {
    auto lock = interpreter_->exclusiveUse();
    interpreter_->copyToInput(0, input.data(), input.size() * sizeof(float));
    interpreter_->invoke();
    // Tensor 0 fills boxes and tensor 1 fills scores, in the field order of FaceModelOutputs.
    return {readOutput(*interpreter_, 0), readOutput(*interpreter_, 1)};
}

std::vector<Detection> Detector::postProcess(const FaceModelOutputs& outputs, int width,
                                             int height) {
    std::vector<Detection> detections =
        process(options, outputs.scores, outputs.boxes, anchorList());
    detections = origNms(detections, width, height);
    // The false-box filter runs last, on the already suppressed list.
    return removeInCorrectIndex(std::move(detections));
}

const std::vector<Anchor>& Detector::anchorList() {
    // The anchors depend only on the static options, so they are built on first use and reused
    // afterwards; an empty result is rebuilt on every call.
    if (anchors_.empty()) {
        anchors_ = getAnchors(anchors);
    }
    return anchors_;
}

}  // namespace kit
