// Camera frame conversion with arbitrary formats, geometry, strides and plane lengths: a frame
// either converts or is refused; nothing is read past a plane and no size overflows. The crop
// converted on its own must equal the crop of the whole turned frame.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis_kit/utils/image_utils.h"
#include "platform/device/device_info.h"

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
    const kit::SdkConfig config{
        QSizeF(input.ConsumeIntegralInRange(1, 1000), input.ConsumeIntegralInRange(1, 1000)),
        {double(input.ConsumeIntegralInRange(-100, 600)),
         double(input.ConsumeIntegralInRange(-100, 1000)),
         double(input.ConsumeIntegralInRange(0, 600)),
         double(input.ConsumeIntegralInRange(0, 1000))},
        kit::ValidationStep::CARDFRONT,
        {"0", platform::CameraLensDirection::Back, input.PickValueInArray({0, 90, 180, 270})}};
    platform::DeviceInfo::setFlavour(input.ConsumeBool() ? platform::PlatformFlavour::IOS
                                                         : platform::PlatformFlavour::Other);
    kit::ImageUtils::convertCameraImage(frame);
    const auto upright = kit::ImageUtils::uprightImage(frame, config);
    const auto crop = kit::ImageUtils::uprightCrop(frame, config);
    if (upright.has_value() != crop.has_value() ||
        (crop && *crop != kit::ImageUtils::cropImage(*upright, config))) {
        std::abort();
    }
    return 0;
}
