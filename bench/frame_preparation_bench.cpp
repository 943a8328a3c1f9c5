// Frame preparation against libyuv doing the same work its usual way, at the preview sizes
// cameras give: conversion alone (YUV 4:2:0 and BGRA), the whole preparation of the face worker
// (convert, quarter turn, crop), and the card's preparation of the crop alone. Each side makes
// a new result image per frame, as the kit hands one out; libyuv keeps its turned planes.
// Run with --benchmark_enable_random_interleaving=true so that load falls on both sides alike.

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <memory>

#include "analysis_kit/utils/image_utils.h"
#include "platform/device/device_info.h"
#include "support/camera_frames.h"

using platform::CameraImage;
using platform::Plane;

namespace {

CameraImage planarFrame(int width, int height) {
    const int chromaRow = width / 2;
    return camera_frames::yuv420(
        width, height,
        {.luma = [=](int x, int y) { return uint8_t(((y * width + x) * 7 + y * 3) & 0xff); },
         .u = [=](int cx, int cy) { return uint8_t(((cy * chromaRow + cx) * 5 + 64) & 0xff); },
         .v = [=](int cx, int cy) { return uint8_t(((cy * chromaRow + cx) * 3 + 128) & 0xff); }});
}

CameraImage bgraFrame(int width, int height) {
    return camera_frames::bgra(width, height, [=](int x, int y) {
        const auto byte = [&](int k) {
            return uint8_t((((y * width + x) * 4 + k) * 13 + y) & 0xff);
        };
        return platform::RgbImage::pack(byte(2), byte(1), byte(0), byte(3));
    });
}

// The back camera of an Android phone, turned a quarter clockwise, under the card rectangle.
const kit::SdkConfig kCardConfig{QSizeF(400, 800),
                                 {16, 210, 368, 228},
                                 kit::ValidationStep::CARDFRONT,
                                 {"0", platform::CameraLensDirection::Back, 90}};

const uint8_t* bytes(const Plane& plane) {
    return reinterpret_cast<const uint8_t*>(plane.bytes.constData());
}

// A result image as the kit makes one: allocated per frame, not cleared.
std::unique_ptr<uint8_t[]> newImage(int width, int height) {
    return std::unique_ptr<uint8_t[]>(new uint8_t[std::size_t(width) * height * 4]);
}

// The 8-bit planes of a YUV 4:2:0 frame turned by libyuv, kept from frame to frame.
struct TurnedPlanes {
    TurnedPlanes(int width, int height)
        : y(std::size_t(width) * height), u(y.size() / 4 + width), v(u.size()) {}
    std::vector<uint8_t> y;
    std::vector<uint8_t> u;
    std::vector<uint8_t> v;
};

int width(const benchmark::State& state) {
    return int(state.range(0));
}
int height(const benchmark::State& state) {
    return int(state.range(1));
}

void BM_KitConvert(benchmark::State& state) {
    const CameraImage frame = planarFrame(width(state), height(state));
    for (auto _ : state) {
        auto image = kit::ImageUtils::convertCameraImage(frame);
        benchmark::DoNotOptimize(image->pixels().data());
    }
}

void BM_LibyuvConvert(benchmark::State& state) {
    const int w = width(state);
    const int h = height(state);
    const CameraImage frame = planarFrame(w, h);
    for (auto _ : state) {
        auto image = newImage(w, h);
        libyuv::J420ToABGR(bytes(frame.planes[0]), w, bytes(frame.planes[1]), w / 2,
                           bytes(frame.planes[2]), w / 2, image.get(), w * 4, w, h);
        benchmark::DoNotOptimize(image.get());
    }
}

void BM_KitConvertBgra(benchmark::State& state) {
    const CameraImage frame = bgraFrame(width(state), height(state));
    for (auto _ : state) {
        auto image = kit::ImageUtils::convertCameraImage(frame);
        benchmark::DoNotOptimize(image->pixels().data());
    }
}

void BM_LibyuvConvertBgra(benchmark::State& state) {
    const int w = width(state);
    const int h = height(state);
    const CameraImage frame = bgraFrame(w, h);
    for (auto _ : state) {
        auto image = newImage(w, h);
        libyuv::ARGBToABGR(bytes(frame.planes[0]), w * 4, image.get(), w * 4, w, h);
        benchmark::DoNotOptimize(image.get());
    }
}

// The face worker's preparation: the whole upright image and the crop of it.
void BM_KitFramePreparation(benchmark::State& state) {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    const CameraImage frame = planarFrame(width(state), height(state));
    for (auto _ : state) {
        auto upright = kit::ImageUtils::uprightImage(frame, kCardConfig);
        auto crop = kit::ImageUtils::cropImage(*upright, kCardConfig);
        benchmark::DoNotOptimize(upright->pixels().data());
        benchmark::DoNotOptimize(crop.pixels().data());
    }
}

void BM_LibyuvFramePreparation(benchmark::State& state) {
    const int w = width(state);
    const int h = height(state);
    const CameraImage frame = planarFrame(w, h);
    TurnedPlanes turned(w, h);
    // Upright, the image is h x w.
    const QRect crop = kit::ImageUtils::cropRect(h, w, kCardConfig);
    for (auto _ : state) {
        libyuv::I420Rotate(bytes(frame.planes[0]), w, bytes(frame.planes[1]), w / 2,
                           bytes(frame.planes[2]), w / 2, turned.y.data(), h, turned.u.data(),
                           h / 2, turned.v.data(), h / 2, w, h, libyuv::kRotate90);
        auto upright = newImage(h, w);
        libyuv::J420ToABGR(turned.y.data(), h, turned.u.data(), h / 2, turned.v.data(), h / 2,
                           upright.get(), h * 4, h, w);
        auto cropped = newImage(crop.width(), crop.height());
        libyuv::ARGBCopy(upright.get() + (std::size_t(crop.y()) * h + crop.x()) * 4, h * 4,
                         cropped.get(), crop.width() * 4, crop.width(), crop.height());
        benchmark::DoNotOptimize(upright.get());
        benchmark::DoNotOptimize(cropped.get());
    }
}

// The card's preparation: the crop alone.
void BM_KitCardPreparation(benchmark::State& state) {
    platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    const CameraImage frame = planarFrame(width(state), height(state));
    for (auto _ : state) {
        auto crop = kit::ImageUtils::uprightCrop(frame, kCardConfig);
        benchmark::DoNotOptimize(crop->pixels().data());
    }
}

// libyuv turning and converting only the source rectangle under the crop; its corner is moved
// to even coordinates, as 4:2:0 planes need, at the same size.
void BM_LibyuvCardPreparation(benchmark::State& state) {
    const int w = width(state);
    const int h = height(state);
    const CameraImage frame = planarFrame(w, h);
    const QRect crop = kit::ImageUtils::cropRect(h, w, kCardConfig);
    // Turned clockwise, source pixel (x, y) lands at (h - 1 - y, x).
    const int sourceWidth = crop.height();
    const int sourceHeight = crop.width();
    const int left = crop.y() & ~1;
    const int top = (h - crop.x() - crop.width()) & ~1;
    const std::size_t chroma = std::size_t(top / 2) * (w / 2) + left / 2;
    const int chromaStride = (sourceHeight + 1) / 2;
    TurnedPlanes turned(sourceWidth, sourceHeight);
    for (auto _ : state) {
        libyuv::I420Rotate(bytes(frame.planes[0]) + std::size_t(top) * w + left, w,
                           bytes(frame.planes[1]) + chroma, w / 2, bytes(frame.planes[2]) + chroma,
                           w / 2, turned.y.data(), sourceHeight, turned.u.data(), sourceHeight / 2,
                           turned.v.data(), sourceHeight / 2, sourceWidth, sourceHeight,
                           libyuv::kRotate90);
        auto image = newImage(sourceHeight, sourceWidth);
        libyuv::J420ToABGR(turned.y.data(), sourceHeight, turned.u.data(), chromaStride,
                           turned.v.data(), chromaStride, image.get(), sourceHeight * 4,
                           sourceHeight, sourceWidth);
        benchmark::DoNotOptimize(image.get());
    }
}

void previewSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);
    for (const auto& [w, h] : {std::pair{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}}) {
        benchmark->Args({w, h});
    }
}

BENCHMARK(BM_KitConvert)->Apply(previewSizes);
BENCHMARK(BM_LibyuvConvert)->Apply(previewSizes);
BENCHMARK(BM_KitConvertBgra)->Apply(previewSizes);
BENCHMARK(BM_LibyuvConvertBgra)->Apply(previewSizes);
BENCHMARK(BM_KitFramePreparation)->Apply(previewSizes);
BENCHMARK(BM_LibyuvFramePreparation)->Apply(previewSizes);
BENCHMARK(BM_KitCardPreparation)->Apply(previewSizes);
BENCHMARK(BM_LibyuvCardPreparation)->Apply(previewSizes);

}  // namespace

BENCHMARK_MAIN();
