#include "platform/device/device_info.h"

#include <QFile>

#if defined(Q_OS_IOS)
#include <sys/utsname.h>
#elif defined(Q_OS_ANDROID)
#include <QJniObject>
#endif

namespace platform {

namespace {

#if defined(Q_OS_IOS)
PlatformFlavour chosen = PlatformFlavour::IOS;
#else
PlatformFlavour chosen = PlatformFlavour::Other;
#endif

DeviceInfo::ModelSource& source() {
    static DeviceInfo::ModelSource s;
    return s;
}

}  // namespace

PlatformFlavour DeviceInfo::flavour() {
    return chosen;
}

void DeviceInfo::setFlavour(PlatformFlavour flavour) {
    chosen = flavour;
}

QCoro::Task<std::optional<QString>> DeviceInfo::modelName() {
    if (source()) {
        co_return source()();
    }
    co_return machineModel();
}

void DeviceInfo::setModelSource(ModelSource s) {
    source() = std::move(s);
}

QString DeviceInfo::desktopModel(const QString& productNameFile) {
    QFile product(productNameFile);
    if (product.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(product.readAll()).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QString::fromLatin1(kDesktopFallback);
}

// Where the model comes from depends on the system the module runs on, not on the flavour a
// desktop host plays.
std::optional<QString> DeviceInfo::machineModel() {
#if defined(Q_OS_IOS)
    // The hardware identifier of the system's name record, e.g. "iPhone14,2".
    utsname system{};
    if (uname(&system) != 0) {
        return std::nullopt;
    }
    return QString::fromLatin1(system.machine);
#elif defined(Q_OS_ANDROID)
    const QJniObject model =
        QJniObject::getStaticObjectField("android/os/Build", "MODEL", "Ljava/lang/String;");
    if (!model.isValid()) {
        return std::nullopt;
    }
    return model.toString();
#else
    return desktopModel();
#endif
}

}  // namespace platform
