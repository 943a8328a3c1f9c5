#include "ekyc/utils/ekyc_screen.h"

#include <QWidget>

#include "platform/ui/app_host.h"

namespace ekyc {

int EKycScreen::width(const QWidget* widget) {
    // A window that is not shown yet has no real size.
    const QWidget* window = widget ? widget->window() : nullptr;
    if (window && window != widget && window->isVisible()) {
        return window->width();
    }
    const QWidget* host = platform::AppHost::window();
    if (host && host->isVisible()) {
        return host->width();
    }
    return platform::AppHost::kPhoneSize.width();
}

}  // namespace ekyc
