#include "platform/device/device_info.h"

#include <QFile>
#include <QSysInfo>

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

PlatformFlavour DeviceInfo::flavour() { return chosen; }

void DeviceInfo::setFlavour(PlatformFlavour flavour) { chosen = flavour; }

QCoro::Task<std::optional<QString>> DeviceInfo::modelName() {
    if (source()) {
        co_return source()();
    }
    co_return machineModel();
}

void DeviceInfo::setModelSource(ModelSource s) { source() = std::move(s); }

std::optional<QString> DeviceInfo::machineModel() {
    if (isIOS()) {
        return QSysInfo::currentCpuArchitecture();
    }
    QFile product(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (product.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(product.readAll()).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QSysInfo::prettyProductName();
}

}  // namespace platform
