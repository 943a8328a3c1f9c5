#pragma once

#include <QList>
#include <QUrl>

#include "platform/links/url_opener.h"

namespace platform {

// A test double: answers canOpen as told, opens or fails as told, and records every address
// asked, tried and opened.
class RecordingUrlOpener : public UrlOpener {
public:
    QCoro::Task<bool> canOpen(QUrl url) override;
    QCoro::Task<bool> open(QUrl url) override;

    bool openable = true;
    // False: the platform takes the address and then fails to open it.
    bool opens = true;
    QList<QUrl> asked;
    QList<QUrl> tried;
    QList<QUrl> opened;
};

}  // namespace platform
