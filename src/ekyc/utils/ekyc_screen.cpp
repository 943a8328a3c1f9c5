#include "ekyc/utils/ekyc_screen.h"

#include <QWidget>

#include "platform/ui/app_host.h"

namespace ekyc {

QSize EKycScreen::size(const QWidget* widget) {
    // A window that is not shown yet has no real size.
    const QWidget* window = widget ? widget->window() : nullptr;
    if (window && window != widget && window->isVisible()) {
        return window->size();
    }
    const QWidget* host = platform::AppHost::window();
    if (host && host->isVisible()) {
        return host->size();
    }
    return platform::AppHost::kPhoneSize;
}

int EKycScreen::width(const QWidget* widget) {
    return size(widget).width();
}

}  // namespace ekyc
