// Frame preparation of a 1280 x 720 YUV 4:2:0 preview frame (convert, turn 90 degrees, crop to
// the card rectangle) against libyuv's I420ToARGB + ARGBRotate on the same frame.

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <cstdio>
#include <map>
#include <string>

#include "analysis_kit/utils/image_utils.h"
#include "platform/device/device_info.h"

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::Plane;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

CameraImage planarFrame() {
    QByteArray luma(kWidth * kHeight, 0);
    QByteArray u(kWidth * kHeight / 4, 0);
    QByteArray v(kWidth * kHeight / 4, 0);
    for (int i = 0; i < luma.size(); ++i) {
        luma[i] = char((i * 7 + i / kWidth * 3) & 0xff);
    }
    for (int i = 0; i < u.size(); ++i) {
        u[i] = char((i * 5 + 64) & 0xff);
        v[i] = char((i * 3 + 128) & 0xff);
    }
    return CameraImage{
        ImageFormatGroup::Yuv420,
        kWidth,
        kHeight,
        {Plane{luma, kWidth, 1, kWidth, kHeight}, Plane{u, kWidth / 2, 1, kWidth / 2, kHeight / 2},
         Plane{v, kWidth / 2, 1, kWidth / 2, kHeight / 2}}};
}

const kit::SdkConfig kCardConfig{QSizeF(400, 800),
                                 {16, 210, 368, 228},
                                 kit::ValidationStep::CARDFRONT,
                                 {"0", platform::CameraLensDirection::Back, 90}};

void BM_KitFramePreparation(benchmark::State& state) {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    const CameraImage frame = planarFrame();
    for (auto _ : state) {
        auto upright = kit::ImageUtils::uprightImage(frame, kCardConfig);
        auto crop = kit::ImageUtils::cropImage(*upright, kCardConfig);
        benchmark::DoNotOptimize(crop.pixels().data());
    }
}
BENCHMARK(BM_KitFramePreparation)->Unit(benchmark::kMillisecond);

void BM_KitConvertOnly(benchmark::State& state) {
    const CameraImage frame = planarFrame();
    for (auto _ : state) {
        auto image = kit::ImageUtils::convertCameraImage(frame);
        benchmark::DoNotOptimize(image->pixels().data());
    }
}
BENCHMARK(BM_KitConvertOnly)->Unit(benchmark::kMillisecond);

void BM_KitRotateOnly(benchmark::State& state) {
    const auto image = kit::ImageUtils::convertCameraImage(planarFrame());
    for (auto _ : state) {
        auto upright = image->rotated(90);
        benchmark::DoNotOptimize(upright.pixels().data());
    }
}
BENCHMARK(BM_KitRotateOnly)->Unit(benchmark::kMillisecond);

void BM_LibyuvConvertAndRotate(benchmark::State& state) {
    const CameraImage frame = planarFrame();
    std::vector<uint8_t> argb(kWidth * kHeight * 4);
    std::vector<uint8_t> rotated(kWidth * kHeight * 4);
    const auto* y = reinterpret_cast<const uint8_t*>(frame.planes[0].bytes.constData());
    const auto* u = reinterpret_cast<const uint8_t*>(frame.planes[1].bytes.constData());
    const auto* v = reinterpret_cast<const uint8_t*>(frame.planes[2].bytes.constData());
    for (auto _ : state) {
        libyuv::I420ToARGB(y, kWidth, u, kWidth / 2, v, kWidth / 2, argb.data(), kWidth * 4, kWidth,
                           kHeight);
        libyuv::ARGBRotate(argb.data(), kWidth * 4, rotated.data(), kHeight * 4, kWidth, kHeight,
                           libyuv::kRotate90);
        benchmark::DoNotOptimize(rotated.data());
    }
}
BENCHMARK(BM_LibyuvConvertAndRotate)->Unit(benchmark::kMillisecond);

void BM_LibyuvConvertOnly(benchmark::State& state) {
    const CameraImage frame = planarFrame();
    std::vector<uint8_t> argb(kWidth * kHeight * 4);
    const auto* y = reinterpret_cast<const uint8_t*>(frame.planes[0].bytes.constData());
    const auto* u = reinterpret_cast<const uint8_t*>(frame.planes[1].bytes.constData());
    const auto* v = reinterpret_cast<const uint8_t*>(frame.planes[2].bytes.constData());
    for (auto _ : state) {
        libyuv::I420ToARGB(y, kWidth, u, kWidth / 2, v, kWidth / 2, argb.data(), kWidth * 4, kWidth,
                           kHeight);
        benchmark::DoNotOptimize(argb.data());
    }
}
BENCHMARK(BM_LibyuvConvertOnly)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and keeps their times for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* theirs) {
        if (reporter.times.count(ours) && reporter.times.count(theirs)) {
            std::printf("%s / %s = %.2f\n", ours, theirs,
                        reporter.times[ours] / reporter.times[theirs]);
        }
    };
    ratio("BM_KitFramePreparation", "BM_LibyuvConvertAndRotate");
    ratio("BM_KitConvertOnly", "BM_LibyuvConvertOnly");
    benchmark::Shutdown();
    return 0;
}
