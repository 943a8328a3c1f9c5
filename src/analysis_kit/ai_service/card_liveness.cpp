/*
 * Runs the card classifier. _loadModel hands a weak pointer to the shared State to load, which
 * waits one event-loop turn. It then builds the interpreter only if the classifier still exists,
 * and records in loadFailed whether none resulted. predict checks the tensor types and prepares
 * the image through getProcessedImage. It then copies in, invokes and copies out under the
 * interpreter's exclusive-use lock.
 */
#include "analysis_kit/ai_service/card_liveness.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include "analysis_kit/utils/kit_settings.h"
#include "platform/device/device_info.h"
#include "platform/log/debug_log.h"

namespace kit {

using platform::DebugLog;
using platform::Interpreter;
using platform::InterpreterError;
using platform::RgbImage;
using platform::TensorType;

const QString CardLiveness::modelAsset = QStringLiteral(
    "models/cardliveness_mymodel_21_mobilenetv2_26classes_new_spotlight_08032022_1131.tflite");

namespace {

// Yields by awaiting a zero-delay single-shot timer, so the caller resumes on a later event-loop
// turn.
QCoro::Task<> nextTurn() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

}  // namespace

CardLiveness::CardLiveness() = default;

QCoro::Task<> CardLiveness::_loadModel() {
    return load(state_);
}

// Holds only a weak pointer, so a classifier destroyed during the wait is not touched and the
// coroutine ends without loading.
QCoro::Task<> CardLiveness::load(std::weak_ptr<State> weakState) {
    co_await nextTurn();
    const auto state = weakState.lock();
    if (!state) {
        co_return;
    }
    platform::InterpreterOptions options = KitSettings::interpreterOptions();
    // Only the card model asks for the GPU delegate, and only on Android.
    options.useGpuDelegate = !platform::DeviceInfo::isIOS();
    try {
        state->interpreter = Interpreter::fromAsset(modelAsset, options);
    } catch (const std::exception& error) {
        DebugLog::print(QStringLiteral("Error while creating interpreter: ") +
                        QString::fromUtf8(error.what()));
    }
    // Written after both success and failure, so loadFailed stays false until the load has
    // actually run.
    state->loadFailed = !state->interpreter;
}

std::optional<std::vector<float>> CardLiveness::predict(const RgbImage& image) {
    Interpreter* interpreter = state_->interpreter.get();
    if (!interpreter) {
        DebugLog::print(QStringLiteral("Interpreter not initialized"));
        return std::nullopt;
    }
    const auto inputInfo = interpreter->inputTensor(0);
    const auto outputInfo = interpreter->outputTensor(0);
    if (inputInfo.type != TensorType::Float32 || outputInfo.type != TensorType::Float32) {
        throw InterpreterError("The card model takes and gives 32-bit floats");
    }
    const std::vector<float> input = getProcessedImage(image, inputInfo.shape);
    // The score count comes from the output tensor's byte size; a partial trailing float would be
    // dropped.
    std::vector<float> scores(outputInfo.byteSize / sizeof(float));
    auto lock = interpreter->exclusiveUse();
    interpreter->copyToInput(0, input.data(), input.size() * sizeof(float));
    interpreter->invoke();
    interpreter->copyFromOutput(0, scores.data(), scores.size() * sizeof(float));
    return scores;
}

std::vector<float> CardLiveness::getProcessedImage(const RgbImage& image,
                                                   const std::vector<int>& shape) {
    if (!processor_) {
        // Expects four dimensions with three channels last; shape[1] is the height and shape[2]
        // the width. Later calls reuse this size whatever shape they pass.
        if (shape.size() != 4 || shape[3] != 3) {
            throw InterpreterError("The card model takes an image input");
        }
        processor_ = Processor{shape[1], shape[2]};
    }
    // No normalisation: the model takes the channel values 0 to 255.
    const RgbImage resized = image.resized(processor_->width, processor_->height);
    std::vector<float> input;
    input.reserve(std::size_t(resized.width()) * resized.height() * 3);
    for (uint32_t pixel : resized.pixels()) {
        input.push_back(RgbImage::red(pixel));
        input.push_back(RgbImage::green(pixel));
        input.push_back(RgbImage::blue(pixel));
    }
    return input;
}

}  // namespace kit
