/*
 * Opens links through the platform's URL opener. When a link cannot be opened or opening fails,
 * the given failure text is shown as a toast on the context's page.
 */
#include "ekyc/helpers/link_helper.h"

#include "ekyc/helpers/toast_helper.h"
#include "platform/links/url_opener.h"

namespace ekyc {

QCoro::Task<bool> LinkHelper::canOpen(platform::BuildContext context, QUrl url, QString failure) {
    const bool openable = co_await platform::UrlOpener::instance().canOpen(url);
    if (!openable) {
        ToastHelper::show(failure, context.page());
    }
    co_return openable;
}

QCoro::Task<> LinkHelper::open(platform::BuildContext context, QUrl url, QString failure) {
    if (!co_await platform::UrlOpener::instance().open(url)) {
        ToastHelper::show(failure, context.page());
    }
}

QCoro::Task<> LinkHelper::launch(platform::BuildContext context, QUrl url, QString failure) {
    // The link is opened only after the check passes; a failed check has already shown its toast,
    // so launch adds no second one.
    if (co_await canOpen(context, url, failure)) {
        co_await open(context, url, failure);
    }
}

}  // namespace ekyc
