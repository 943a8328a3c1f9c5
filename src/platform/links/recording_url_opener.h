#pragma once

#include <QList>
#include <QUrl>

#include "platform/links/url_opener.h"

namespace platform {

// A test double: answers canOpen as told and records every address asked and opened.
class RecordingUrlOpener : public UrlOpener {
public:
    QCoro::Task<bool> canOpen(QUrl url) override;
    QCoro::Task<bool> open(QUrl url) override;

    bool openable = true;
    QList<QUrl> asked;
    QList<QUrl> opened;
};

}  // namespace platform
