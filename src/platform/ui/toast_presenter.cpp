/*
 * Queues toasts and shows them one at a time as a label near the bottom of the application window.
 * show files a toast in the history and the queue; showNext takes the head, displays it and sets a
 * timer that calls showNext again after the toast's seconds. A toast tied to a page is kept only
 * while that page is its navigator's top one, and pageChanged prunes the queue and skips the toast
 * on screen whose page has left the top. The window's resize events are filtered to lay the label
 * out again.
 */
#include "platform/ui/toast_presenter.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "platform/timers/timer.h"
#include "platform/ui/app_host.h"
#include "platform/ui/navigator.h"

namespace platform {

namespace {

QString cssColour(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

}  // namespace

ToastPresenter& ToastPresenter::instance() {
    static ToastPresenter presenter;
    return presenter;
}

ToastPresenter::~ToastPresenter() = default;

void ToastPresenter::show(Toast toast) {
    // A toast with no owner takes the current top page, or stays ownerless (nullopt) when no
    // navigator is known yet, and then shows whatever page is on top.
    if (!toast.page) {
        toast.page = pageOnTop();
    }
    if (!belongsOnScreen(toast)) {
        return;
    }
    // The history and the shown signal record every toast that passed the page check, even one
    // that then finds no window to show in.
    history_.append(toast);
    emit shown(toast);
    queue_.append(toast);
    // With a toast already on screen, the running timer's call to showNext picks this one up in
    // its turn.
    if (!current_) {
        showNext();
    }
}

Toast::Owner ToastPresenter::pageOnTop() const {
    if (!navigator_) {
        return std::nullopt;
    }
    return QPointer<Page>(navigator_->top());
}

void ToastPresenter::pageChanged(Navigator* navigator) {
    navigator_ = navigator;
    queue_.removeIf([this](const Toast& toast) { return !belongsOnScreen(toast); });
    // showNext drops the current label and timer and goes straight to the next toast left in the
    // queue, or clears the screen if none is left.
    if (current_ && !belongsOnScreen(*current_)) {
        showNext();
    }
}

QList<Toast> ToastPresenter::pending() const {
    QList<Toast> toasts;
    if (current_) {
        toasts << *current_;
    }
    return toasts + queue_;
}

bool ToastPresenter::isPending(const QString& message) const {
    const QList<Toast> toasts = pending();
    return std::any_of(toasts.cbegin(), toasts.cend(),
                       [&message](const Toast& toast) { return toast.message == message; });
}

void ToastPresenter::clearHistory() {
    history_.clear();
    queue_.clear();
    current_.reset();
    timer_.reset();
    delete label_;
}

void ToastPresenter::showNext() {
    delete label_;
    current_.reset();
    if (queue_.isEmpty()) {
        timer_.reset();
        return;
    }
    current_ = queue_.takeFirst();
    display(*current_);
    timer_ = Timer::singleShot(current_->seconds * 1000, [this] { showNext(); });
}

bool ToastPresenter::belongsOnScreen(const Toast& toast) {
    if (!toast.page) {
        return true;
    }
    const Page* page = *toast.page;
    return page && page->navigator() && page->navigator()->top() == page;
}

void ToastPresenter::display(const Toast& toast) {
    QWidget* window = AppHost::window();
    if (!window) {
        return;
    }
    label_ = new QLabel(toast.message, window);
    label_->setObjectName(QStringLiteral("toast"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setStyleSheet(QStringLiteral("background: %1; color: %2; font-size: %3px; "
                                         "border-radius: 20px; padding: 10px 20px;")
                              .arg(cssColour(toast.background), cssColour(toast.textColour))
                              .arg(toast.fontSize));
    // A window that changes size (a turned phone, a resized desktop window) keeps its toast.
    window->installEventFilter(this);
    place();
    label_->raise();
    label_->show();
}

void ToastPresenter::place() {
    const QWidget* window = label_->parentWidget();
    // Leaves 24 pixels on each side: a 400-pixel window gives a 352-pixel label, whose bottom
    // stands 48 pixels above the window's.
    const int width = window->width() - 48;
    // Its height for that width, padding included: a narrow window wraps a long message on more
    // lines.
    label_->ensurePolished();
    label_->setFixedWidth(width);
    label_->setFixedHeight(label_->heightForWidth(width));
    label_->move(24, window->height() - label_->height() - 48);
}

bool ToastPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && label_ && watched == label_->parentWidget()) {
        place();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
