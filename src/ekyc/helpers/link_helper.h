#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include "platform/ui/build_context.h"

namespace ekyc {

// Opens the bank's web links from a page. Where the platform refuses an address, or takes it and
// then fails to open it, the page shows the dark toast it gives for that link.
class LinkHelper {
public:
    // Asks the platform whether it can open the address; when it cannot, the toast.
    static QCoro::Task<bool> canOpen(platform::BuildContext context, QUrl url, QString failure);
    // Opens the address; when that fails, the toast.
    static QCoro::Task<> open(platform::BuildContext context, QUrl url, QString failure);
    // Asks, then opens.
    static QCoro::Task<> launch(platform::BuildContext context, QUrl url, QString failure);
};

}  // namespace ekyc
