/*
 * Builds a widget that a web engine view fills edge to edge, with a page held to the origin of the
 * opening address; built without the web engine, the widget stays empty.
 */
#include "platform/web/web_view.h"

#ifdef EKYC_WEB_ENGINE
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/web/restricted_web_page.h"
#endif

namespace platform {

WebView::WebView(const QUrl& url, QWidget* parent) : QWidget(parent), url_(url) {
#ifdef EKYC_WEB_ENGINE
    view_ = new QWebEngineView(this);
    // The origin keeps only scheme, host and port, and user info is dropped too; the view is the
    // page's parent and so deletes it.
    page_ = new RestrictedWebPage(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                               QUrl::RemoveFragment | QUrl::RemoveUserInfo),
                                  view_);
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->load(url_);
#endif
}

}  // namespace platform
