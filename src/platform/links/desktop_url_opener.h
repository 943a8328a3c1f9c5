#pragma once

#include "platform/links/url_opener.h"

namespace platform {

// Web links go to the system's browser through QDesktopServices.
class DesktopUrlOpener : public UrlOpener {
public:
    QCoro::Task<bool> canOpen(QUrl url) override;
    QCoro::Task<bool> open(QUrl url) override;
};

}  // namespace platform
