/*
 * Runs the face-occlusion classifier on an image. predict holds the interpreter's exclusive-use
 * lock and prepares raw 0 to 255 RGB values through getProcessedImage. It times preparation and
 * inference separately for the debug log, formatting each duration with secondsText. The
 * interpreter is either loaded and owned here or borrowed; without one, predict logs and returns
 * nothing.
 */
#include "analysis_kit/ai_service/face_liveness.h"

#include <QElapsedTimer>
#include <QStringList>

#include "analysis_kit/utils/kit_settings.h"
#include "platform/device/device_info.h"
#include "platform/log/debug_log.h"

namespace kit {

namespace {

using platform::DebugLog;

// Formats a shape as a bracketed comma list: {1, 224, 224, 3} gives [1, 224, 224, 3].
QString shapeText(const std::vector<int>& shape) {
    QStringList parts;
    for (int size : shape) {
        parts << QString::number(size);
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Seconds as the log has always shown them: a decimal number that always has a fraction.
QString secondsText(qint64 milliseconds) {
    // 'g' with 15 digits drops the point on whole seconds: 2000 ms gives 2, shown as 2.0, while
    // 1500 ms stays 1.5.
    const double seconds = milliseconds / 1000.0;
    QString text = QString::number(seconds, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

}  // namespace

const QString FaceLiveness::modelAsset =
    QStringLiteral("models/Faceliveness_mobilenetv2_0.25_mymodel_5_04032022.tflite");

FaceLiveness::FaceLiveness() {
    _loadModel();
}

FaceLiveness::FaceLiveness(platform::Interpreter* interpreter) : interpreter_(interpreter) {}

void FaceLiveness::_loadModel() {
    // The "init model" line is logged on every platform except iOS.
    if (!platform::DeviceInfo::isIOS()) {
        DebugLog::print(QStringLiteral("init model"));
    }
    try {
        ownModel_ = platform::Interpreter::fromAsset(modelAsset, KitSettings::interpreterOptions());
        // interpreter_ is set only after a successful load, so after a failure predict returns
        // nothing.
        interpreter_ = ownModel_.get();
    } catch (const std::exception& error) {
        DebugLog::print(QStringLiteral("Error while creating interpreter: ") +
                        QString::fromUtf8(error.what()));
    }
}

std::optional<std::vector<float>> FaceLiveness::predict(const platform::RgbImage& image) {
    if (!interpreter_) {
        DebugLog::print(QStringLiteral("Interpreter not initialized"));
        return std::nullopt;
    }
    // One request at a time: copy in, run and copy out must not interleave with another thread.
    auto lock = interpreter_->exclusiveUse();
    QElapsedTimer clock;
    clock.start();
    const std::vector<int> shape = interpreter_->inputTensor(0).shape;
    const std::vector<float> input = getProcessedImage(image, shape);
    DebugLog::print(QStringLiteral("tensor output = ") + shapeText(shape));

    // The score count comes from the output byte size. The first timing covers reading the shape,
    // preparing the image and this allocation.
    std::vector<float> scores(interpreter_->outputTensor(0).byteSize / sizeof(float));
    DebugLog::print(QStringLiteral("preprocess time for recog: ") + secondsText(clock.elapsed()));
    DebugLog::print(QStringLiteral("interpreter"));

    // Restarted so that "Recog time" covers only the copy in, invoke and copy out.
    clock.restart();
    interpreter_->copyToInput(0, input.data(), input.size() * sizeof(float));
    interpreter_->invoke();
    interpreter_->copyFromOutput(0, scores.data(), scores.size() * sizeof(float));
    DebugLog::print(QStringLiteral("Recog time: ") + secondsText(clock.elapsed()));
    return scores;
}

std::vector<float> FaceLiveness::getProcessedImage(const platform::RgbImage& image,
                                                   const std::vector<int>& shape) const {
    if (shape.size() < 3) {
        throw platform::InterpreterError("The occlusion model takes an image input");
    }
    // The shape is taken as batch, height, width; shapes with fewer than three entries are
    // rejected above.
    const platform::RgbImage resized = image.resized(shape[2], shape[1]);
    std::vector<float> input;
    input.reserve(resized.pixels().size() * 3);
    for (uint32_t pixel : resized.pixels()) {
        input.push_back(platform::RgbImage::red(pixel));
        input.push_back(platform::RgbImage::green(pixel));
        input.push_back(platform::RgbImage::blue(pixel));
    }
    return input;
}

}  // namespace kit
