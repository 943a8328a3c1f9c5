#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "platform/ui/page.h"

class QLabel;

namespace platform {

class Navigator;
class Timer;

struct Toast {
    QString message;
    QColor background;
    QColor textColour;
    int fontSize = 14;
    int seconds = 5;

    // The page a toast belongs to. Not given: the page on top when it is shown. A page that has
    // gone (a null pointer) has its toasts dropped.
    using Owner = std::optional<QPointer<Page>>;
    Owner page;
};

// The platform's toast service: messages at the bottom of the module's window, one after
// another, each for its time. Showing returns at once. A toast belongs to its page: one raised by
// a page that is no longer on top is dropped, and a page change takes away the toasts of the page
// left. Everything shown is kept in a history that tests read.
class ToastPresenter : public QObject {
    Q_OBJECT
public:
    static ToastPresenter& instance();
    ~ToastPresenter() override;

    void show(Toast toast);
    // The page now on top, to be given to toasts raised later for it; not given while no
    // navigator has shown a page.
    Toast::Owner pageOnTop() const;
    // The navigator's top page changed; called by the navigator after each push, pop and
    // replacement.
    void pageChanged(Navigator* navigator);

    // The toast on screen first, then those waiting for their turn.
    QList<Toast> pending() const;
    // A toast with this message is on screen or waiting for its turn.
    bool isPending(const QString& message) const;

    const QList<Toast>& history() const { return history_; }
    void clearHistory();

signals:
    void shown(const platform::Toast& toast);

private:
    ToastPresenter() = default;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showNext();
    void display(const Toast& toast);
    void place();
    // The toast's page is still the one on top, or it belongs to no page.
    static bool belongsOnScreen(const Toast& toast);

    QPointer<Navigator> navigator_;
    QList<Toast> history_;
    QList<Toast> queue_;
    std::optional<Toast> current_;
    QPointer<QLabel> label_;
    std::unique_ptr<Timer> timer_;
};

}  // namespace platform
