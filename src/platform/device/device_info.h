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
    static PlatformFlavour flavour();
    static bool isIOS() { return flavour() == PlatformFlavour::IOS; }
    // Tests and the desktop host choose which phone the module believes it runs on.
    static void setFlavour(PlatformFlavour flavour);

    // The phone's model: the hardware identifier on iOS, the model name elsewhere. Throws when
    // the device cannot tell.
    static QCoro::Task<std::optional<QString>> modelName();

    using ModelSource = std::function<std::optional<QString>()>;
    // Replaces where the model name comes from; an empty function restores the machine's own.
    static void setModelSource(ModelSource source);

private:
    static std::optional<QString> machineModel();
};

}  // namespace platform
