#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

enum class PlatformFlavour { IOS, Other };

// What the module may ask of the phone itself.
class DeviceInfo {
public:
    static constexpr const char* kDmiProductNameFile = "/sys/class/dmi/id/product_name";
    static constexpr const char* kDesktopFallback = "Desktop";

    static PlatformFlavour flavour();
    static bool isIOS() { return flavour() == PlatformFlavour::IOS; }
    // Tests and the desktop host choose which phone the module believes it runs on.
    static void setFlavour(PlatformFlavour flavour);

    // The device's model: the hardware identifier on an iPhone, the model name on Android, the
    // machine's product name on a desktop. Throws when the device cannot tell.
    static QCoro::Task<std::optional<QString>> modelName();

    using ModelSource = std::function<std::optional<QString>()>;
    // Replaces where the model name comes from; an empty function restores the machine's own.
    static void setModelSource(ModelSource source);

    // A desktop's model: the product name its firmware gives (Linux shows it in the DMI file),
    // or the plain fallback when there is none.
    static QString desktopModel(const QString& productNameFile = kDmiProductNameFile);

private:
    static std::optional<QString> machineModel();
};

}  // namespace platform
