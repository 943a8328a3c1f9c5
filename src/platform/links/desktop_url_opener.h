#pragma once

#include "platform/links/url_opener.h"

namespace platform {

// Web links go to the system's browser: through the desktop's link launcher (xdg-open) where
// there is one, so that a launcher that finds no browser is reported as not opened; otherwise
// through QDesktopServices.
class DesktopUrlOpener : public UrlOpener {
public:
    // A launcher still running after this long has handed the address to a browser that runs.
    static constexpr int kLauncherWaitMs = 3000;

    QCoro::Task<bool> canOpen(QUrl url) override;
    QCoro::Task<bool> open(QUrl url) override;

private:
    static QCoro::Task<bool> launch(QString launcher, QUrl url);
};

}  // namespace platform
