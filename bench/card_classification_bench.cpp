// Card classification latency with a model of MobileNetV2's structure and size (pre-processing
// and inference), the whole judgement of a 1280 x 720 frame, and the process's peak memory; the
// models run with one and with two interpreter threads.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <map>
#include <memory>

#include "analysis_kit/card_validation.h"
#include "analysis_kit/utils/image_utils.h"
#include "analysis_kit/utils/kit_settings.h"
#include "platform/device/device_info.h"
#include "qt_benchmark_main.h"
#include "support/camera_frames.h"
#include "support/generated_models.h"
#include "support/test_asset_bundle.h"

using platform::CameraImage;
using platform::RgbImage;

namespace {

// The callback only keeps the reported card class from being optimised away; the image and the
// flag are ignored.
class Discard : public kit::CardValidationCallBack {
public:
    void takePicture(const RgbImage&, kit::CardValidationClass cardClass, bool) override {
        benchmark::DoNotOptimize(cardClass);
    }
};

// The same setup as the frame preparation benchmark: a 400 x 800 preview, the card rectangle, the
// front-card step and back camera "0" at 90 degrees.
const kit::SdkConfig kCardConfig{QSizeF(400, 800),
                                 {16, 210, 368, 228},
                                 kit::ValidationStep::CARDFRONT,
                                 {"0", platform::CameraLensDirection::Back, 90}};

// Builds a new 1280 x 720 YUV 4:2:0 frame with busy content on every call.
CameraImage frame() {
    return camera_frames::yuv420(1280, 720, camera_frames::busyContent(1280));
}

// ru_maxrss is the process's resident peak since it started and never falls. Read as kilobytes, as
// Linux reports it, dividing by 1024 gives megabytes, so each counter also covers the benchmarks
// that ran before it.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The card entry with the benchmark model loaded with the given interpreter threads, made once
// per count.
struct LoadedEntry {
    explicit LoadedEntry(int threads) {
        // The thread count is set only around the construction and the wait for the interpreter,
        // then returned to 1 so later code starts from one thread.
        kit::KitSettings::setInterpreterThreads(threads);
        validation = std::make_unique<kit::CardValidation>(kCardConfig, callBack);
        QElapsedTimer waited;
        waited.start();
        // The interpreter appears only after events are processed, so this pumps the event loop
        // until it exists, stopping after 10 seconds either way.
        while (!validation->cardLiveness().interpreter() && waited.elapsed() < 10000) {
            QCoreApplication::processEvents();
        }
        kit::KitSettings::setInterpreterThreads(1);
    }
    // callBack is declared before validation, so it is constructed first and destroyed last,
    // outliving the validation that was given it.
    Discard callBack;
    std::unique_ptr<kit::CardValidation> validation;
};

kit::CardValidation& entry(int threads) {
    // These statics live for the whole process. The model is installed into the bundle once, on
    // the first call, before any entry is built.
    static TestAssetBundle bundle;
    static const bool installed = [] {
        bundle.install(kit::CardLiveness::modelAsset, GeneratedModels::mobileNetV2Classifier());
        return true;
    }();
    (void)installed;
    // One entry is kept per thread count, so threads 1 and 2 each load once and both card
    // benchmarks reuse them.
    static std::map<int, std::unique_ptr<LoadedEntry>> loaded;
    auto& slot = loaded[threads];
    if (!slot) {
        slot = std::make_unique<LoadedEntry>(threads);
    }
    return *slot->validation;
}

void BM_CardClassifyCrop(benchmark::State& state) {
    auto& validation = entry(int(state.range(0)));
    // The upright image and the crop are made once outside the loop, so only detectImage on the
    // crop is timed.
    const auto upright = kit::ImageUtils::uprightImage(frame(), kCardConfig);
    const RgbImage crop = kit::ImageUtils::cropImage(*upright, kCardConfig);
    for (auto _ : state) {
        validation.detectImage(crop);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_CardClassifyCrop)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CardJudgeFrame(benchmark::State& state) {
    // The flavour is set before the whole frame is judged; the crop benchmark above makes its crop
    // without setting it.
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    auto& validation = entry(int(state.range(0)));
    const CameraImage camera = frame();
    for (auto _ : state) {
        // Each iteration passes the raw camera frame, so the timing covers the whole judgement and
        // not the classification alone.
        validation.detect(camera);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_CardJudgeFrame)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FaceDetectorInference(benchmark::State& state) {
    // The detector is built straight from the generated model for each run, outside the card
    // entries and their cache.
    platform::InterpreterOptions options;
    options.threads = int(state.range(0));
    auto detector =
        platform::Interpreter::fromBuffer(GeneratedModels::blazeFaceDetector(), options);
    // The input is 256 x 256 x 3 floats, all 0.25, and output 1 is read into 896 floats. Both copy
    // sizes are given in bytes.
    std::vector<float> input(256 * 256 * 3, 0.25f);
    std::vector<float> scores(896);
    for (auto _ : state) {
        // Both copies sit inside the loop, so their time counts along with invoke.
        detector->copyToInput(0, input.data(), input.size() * sizeof(float));
        detector->invoke();
        detector->copyFromOutput(1, scores.data(), scores.size() * sizeof(float));
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_FaceDetectorInference)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = qtBenchmarkMain(argc, argv);
    // Printed after every benchmark has run, so it is the peak for the whole run.
    std::printf("peak memory of the process: %.1f MB\n", peakMegabytes());
    return status;
}
