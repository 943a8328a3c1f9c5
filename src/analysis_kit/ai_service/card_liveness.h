#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/image/rgb_image.h"
#include "platform/inference/interpreter.h"

namespace kit {

// The card classifier: one score per card class for an image.
class CardLiveness {
public:
    static const QString modelAsset;

    CardLiveness();

    // Creates the interpreter from the app's assets: with the GPU delegate on Android, without
    // options on iOS. A failure is logged and leaves the classifier without an interpreter. It
    // finishes on a later turn of the event loop; a classifier destroyed before then is left
    // alone.
    QCoro::Task<> _loadModel();

    platform::Interpreter* interpreter() const { return state_->interpreter.get(); }
    // The load has run and left no interpreter: nothing will ever be judged.
    bool loadFailed() const { return state_->loadFailed; }

    // Nothing when no interpreter is loaded.
    std::optional<std::vector<float>> predict(const platform::RgbImage& image);
    // Red, green and blue values 0 to 255 of the image resized (nearest neighbour) to the
    // input's height shape[1] and width shape[2]; the size is fixed by the first call.
    std::vector<float> getProcessedImage(const platform::RgbImage& image,
                                         const std::vector<int>& shape);

private:
    struct State {
        std::unique_ptr<platform::Interpreter> interpreter;
        bool loadFailed = false;
    };
    struct Processor {
        int height;
        int width;
    };

    static QCoro::Task<> load(std::weak_ptr<State> state);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::optional<Processor> processor_;
};

}  // namespace kit
