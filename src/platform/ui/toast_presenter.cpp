#include "platform/ui/toast_presenter.h"

#include <QLabel>
#include <algorithm>

#include "platform/timers/timer.h"
#include "platform/ui/app_host.h"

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

void ToastPresenter::show(const Toast& toast) {
    history_.append(toast);
    emit shown(toast);
    queue_.append(toast);
    if (!timer_ || !timer_->isActive()) {
        showNext();
    }
}

bool ToastPresenter::isPending(const QString& message) const {
    if (timer_ && timer_->isActive() && current_ == message) {
        return true;
    }
    return std::any_of(queue_.cbegin(), queue_.cend(),
                       [&message](const Toast& toast) { return toast.message == message; });
}

void ToastPresenter::clearHistory() {
    history_.clear();
    queue_.clear();
    current_.clear();
    timer_.reset();
    delete label_;
}

void ToastPresenter::showNext() {
    delete label_;
    current_.clear();
    if (queue_.isEmpty()) {
        timer_.reset();
        return;
    }
    const Toast toast = queue_.takeFirst();
    current_ = toast.message;
    display(toast);
    timer_ = Timer::singleShot(toast.seconds * 1000, [this] { showNext(); });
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
    const int width = window->width() - 48;
    label_->setFixedWidth(width);
    label_->adjustSize();
    label_->move(24, window->height() - label_->height() - 48);
    label_->raise();
    label_->show();
}

}  // namespace platform
