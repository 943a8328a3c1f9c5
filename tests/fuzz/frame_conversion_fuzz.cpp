// Camera frame conversion with arbitrary formats, geometry, strides and plane lengths: a frame
// either converts or is refused; nothing is read past a plane and no size overflows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "analysis_kit/utils/image_utils.h"

using platform::CameraImage;
using platform::ImageFormatGroup;
using platform::Plane;

namespace {

std::optional<int> maybeInt(FuzzedDataProvider& input) {
    if (!input.ConsumeBool()) {
        return std::nullopt;
    }
    return input.ConsumeIntegral<int>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    CameraImage frame;
    frame.format = input.PickValueInArray({ImageFormatGroup::Unknown, ImageFormatGroup::Yuv420,
                                           ImageFormatGroup::Bgra8888, ImageFormatGroup::Jpeg,
                                           ImageFormatGroup::Nv21});
    // Mostly small sizes, which convert, now and then any at all.
    const bool anySize = input.ConsumeBool();
    frame.width = anySize ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(0, 64);
    frame.height = anySize ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(0, 64);
    const int planes = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < planes; ++i) {
        Plane plane;
        plane.bytesPerRow = input.ConsumeBool() ? input.ConsumeIntegral<int>()
                                                : input.ConsumeIntegralInRange(0, 300);
        plane.bytesPerPixel = maybeInt(input);
        plane.width = maybeInt(input);
        plane.height = maybeInt(input);
        const std::string bytes = input.ConsumeRandomLengthString(20000);
        plane.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        frame.planes.push_back(std::move(plane));
    }
    kit::ImageUtils::convertCameraImage(frame);
    return 0;
}
