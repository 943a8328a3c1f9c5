#include "platform/ui/app_host.h"

#include <QPointer>
#include <QVBoxLayout>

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
