#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace platform {

// A web page that stays on one origin: navigations elsewhere (links, redirects, scripts,
// frames) and to an address the transport rule refuses are refused, each with a log line naming
// the host, and no new window is opened.
class RestrictedWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    RestrictedWebPage(const QUrl& origin, QObject* parent = nullptr);

    // Same scheme, host and port (the scheme's default port when none is written), and a
    // transport the rule allows.
    static bool allows(const QUrl& origin, const QUrl& url);

    // The refused addresses, oldest first.
    const QList<QUrl>& refused() const { return refused_; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    QUrl origin_;
    QList<QUrl> refused_;
};

}  // namespace platform
