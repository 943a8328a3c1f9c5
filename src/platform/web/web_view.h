#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace platform {

class RestrictedWebPage;

// Shows one web page with its scripts, kept on the origin of the address it was opened with.
// A build without the web engine shows nothing and has neither view nor page.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(const QUrl& url, QWidget* parent = nullptr);

    QUrl url() const { return url_; }
    RestrictedWebPage* page() const { return page_; }
    QWebEngineView* view() const { return view_; }

private:
    QUrl url_;
    QWebEngineView* view_ = nullptr;
    RestrictedWebPage* page_ = nullptr;
};

}  // namespace platform
