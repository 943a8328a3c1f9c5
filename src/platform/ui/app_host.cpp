#include "platform/ui/app_host.h"

#include <QPointer>
#include <QVBoxLayout>

#include "platform/host/method_channel.h"
#include "platform/host/system_navigator.h"

namespace platform {

namespace {

QPointer<QWidget>& hostWindow() {
    static QPointer<QWidget> w;
    return w;
}

QPointer<QWidget>& mounted() {
    static QPointer<QWidget> r;
    return r;
}

// The module left its first page: the customer goes back to the app beneath, and the window
// the module was shown in closes (on a desktop, the last one ends the host).
QVariant leaveModule(const QString& method, const QVariant&) {
    if (QWidget* window = hostWindow(); window && method == SystemNavigator::kPop) {
        window->close();
    }
    return {};
}

}  // namespace

void AppHost::runApp(QWidget* root) {
    close();
    auto* window = new QWidget();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(kPhoneSize);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    hostWindow() = window;
    mounted() = root;
    MethodChannel::setHostHandler(SystemNavigator::kChannel, leaveModule);
    window->show();
}

QWidget* AppHost::window() {
    return hostWindow();
}

QWidget* AppHost::root() {
    return mounted();
}

void AppHost::close() {
    delete hostWindow().data();
}

}  // namespace platform
