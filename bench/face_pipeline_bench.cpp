// The face-detection worker's time per 1280 x 720 frame with a detector of BlazeFace's structure
// and size, split into its steps, and the frames per second the whole face pipeline sustains;
// the models run with one and with two interpreter threads. The worker's whole request is also
// measured at 720 x 480, the size the face camera asks for, and with a different frame each
// time, as a camera delivers them, rather than one frame that stays in the cache.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <map>
#include <memory>

#include "analysis_kit/ai_service/detector.h"
#include "analysis_kit/ai_service/face_liveness.h"
#include "analysis_kit/face_validation.h"
#include "analysis_kit/utils/detect_isolate.h"
#include "analysis_kit/utils/image_utils.h"
#include "analysis_kit/utils/kit_settings.h"
#include "platform/device/device_info.h"
#include "qt_benchmark_main.h"
#include "support/camera_frames.h"
#include "support/face_test_fixtures.h"
#include "support/generated_models.h"
#include "support/test_asset_bundle.h"
#include "test_models.h"

using platform::CameraImage;
using platform::Interpreter;
using platform::RgbImage;

namespace {

CameraImage yuvFrame(int w = 1280, int h = 720, int seed = 0) {
    return camera_frames::yuv420(w, h, camera_frames::busyContent(w, seed));
}

const kit::SdkConfig& config() {
    static const kit::SdkConfig value = FaceTestFixtures::livenessConfig();
    return value;
}

// The benchmark detector with the given number of interpreter threads, made once per count.
Interpreter& detectorModel(int threads = 1) {
    static std::map<int, std::unique_ptr<Interpreter>> models;
    auto& model = models[threads];
    if (!model) {
        platform::InterpreterOptions options;
        options.threads = threads;
        model = Interpreter::fromBuffer(GeneratedModels::blazeFaceDetector(), options);
    }
    return *model;
}

struct PreparedFrame {
    RgbImage image;
    RgbImage crop;
};

PreparedFrame prepared() {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    const auto image = kit::ImageUtils::uprightImage(yuvFrame(), config());
    return {*image, kit::ImageUtils::cropImage(*image, config())};
}

void BM_FaceFrameConversion(benchmark::State& state) {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    const CameraImage frame = yuvFrame();
    for (auto _ : state) {
        const auto image = kit::ImageUtils::uprightImage(frame, config());
        benchmark::DoNotOptimize(kit::ImageUtils::cropImage(*image, config()));
    }
}
BENCHMARK(BM_FaceFrameConversion)->Unit(benchmark::kMillisecond);

void BM_FacePreprocessing(benchmark::State& state) {
    kit::Detector detector(&detectorModel());
    const PreparedFrame frame = prepared();
    const std::vector<int> shape = detectorModel().inputTensor(0).shape;
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.getProcessedImage(frame.image, shape));
        benchmark::DoNotOptimize(detector.getProcessedImage(frame.crop, shape));
    }
}
BENCHMARK(BM_FacePreprocessing)->Unit(benchmark::kMillisecond);

void BM_FaceInference(benchmark::State& state) {
    kit::Detector detector(&detectorModel(int(state.range(0))));
    const PreparedFrame frame = prepared();
    const std::vector<int> shape = detectorModel().inputTensor(0).shape;
    const std::vector<float> whole = detector.getProcessedImage(frame.image, shape);
    const std::vector<float> crop = detector.getProcessedImage(frame.crop, shape);
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.infer(whole));
        benchmark::DoNotOptimize(detector.infer(crop));
    }
}
BENCHMARK(BM_FaceInference)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FacePostProcessing(benchmark::State& state) {
    kit::Detector detector(&detectorModel());
    const PreparedFrame frame = prepared();
    const std::vector<int> shape = detectorModel().inputTensor(0).shape;
    const kit::FaceModelOutputs whole =
        detector.infer(detector.getProcessedImage(frame.image, shape));
    const kit::FaceModelOutputs crop =
        detector.infer(detector.getProcessedImage(frame.crop, shape));
    for (auto _ : state) {
        // A new detector per frame, as the worker makes one: the anchors are rebuilt each time.
        kit::Detector perFrame(&detectorModel());
        benchmark::DoNotOptimize(
            perFrame.postProcess(whole, frame.image.width(), frame.image.height()));
        benchmark::DoNotOptimize(
            perFrame.postProcess(crop, frame.crop.width(), frame.crop.height()));
    }
}
BENCHMARK(BM_FacePostProcessing)->Unit(benchmark::kMillisecond);

// Frames enough that those of a round do not fit in a core's cache.
constexpr int kFreshFrames = 16;

void BM_DetectWorkerFrame(benchmark::State& state) {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    const std::uintptr_t interpreter = detectorModel(int(state.range(0))).address();
    const int frames = state.range(3) != 0 ? kFreshFrames : 1;
    std::vector<kit::IsolateData> requests;
    for (int i = 0; i < frames; ++i) {
        requests.push_back({yuvFrame(int(state.range(1)), int(state.range(2)), i), interpreter,
                            kit::ReplyPort(), config()});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        kit::DetectIsolate::entryPoint(requests[next++ % requests.size()]);
    }
}
BENCHMARK(BM_DetectWorkerFrame)
    ->ArgNames({"threads", "w", "h", "fresh"})
    ->ArgsProduct({{1, 2}, {1280}, {720}, {0, 1}})
    ->ArgsProduct({{1, 2}, {720}, {480}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Frames offered back to back, each as soon as the previous detection has been reported; the
// occlusion checks run alongside on their own worker.
void BM_FacePipelineFramesPerSecond(benchmark::State& state) {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    kit::KitSettings::setInterpreterThreads(int(state.range(0)));
    TestAssetBundle bundle;
    bundle.install(kit::Detector::modelAsset, GeneratedModels::blazeFaceDetector());
    bundle.install(kit::FaceLiveness::modelAsset,
                   GeneratedModels::bytes(tflitegen::TestModels::mobileNetV2Classifier(5)));
    int reported = 0;
    kit::FaceValidation pipeline(
        config(),
        [&](const std::vector<kit::Detection>&, const RgbImage&, bool, const QString&,
            const QString&, double) { ++reported; },
        nullptr);
    QElapsedTimer waited;
    waited.start();
    while (!pipeline.isReady() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const CameraImage frame = yuvFrame();
    for (auto _ : state) {
        const int before = reported;
        pipeline.runDetect(frame);
        while (reported == before) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FacePipelineFramesPerSecond)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return qtBenchmarkMain(argc, argv);
}
