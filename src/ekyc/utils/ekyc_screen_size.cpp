/*
 * Keeps a widget's size in step with its screen. follow() creates a helper owned by the widget
 * that watches the widget for parent changes and showing, and watches the widget's top-level
 * window for resizes. Each such event finds the current window again, moves the window filter if
 * the window changed, and passes EKycScreen::size to the callback.
 */
#include "ekyc/utils/ekyc_screen_size.h"

#include <QEvent>
#include <QWidget>

#include "ekyc/utils/ekyc_screen.h"

namespace ekyc {

// The helper is parented to the widget, so Qt deletes it with the widget; no pointer to it is kept
// anywhere else.
void EKycScreenSize::follow(QWidget* widget, std::function<void(QSize)> apply) {
    new EKycScreenSize(widget, std::move(apply));
}

EKycScreenSize::EKycScreenSize(QWidget* widget, std::function<void(QSize)> apply)
    : QObject(widget), widget_(widget), apply_(std::move(apply)) {
    widget_->installEventFilter(this);
    refit();
}

bool EKycScreenSize::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = watched == widget_ &&
                       (event->type() == QEvent::ParentChange || event->type() == QEvent::Show);
    const bool resized = watched == window_ && event->type() == QEvent::Resize;
    if (moved || resized) {
        refit();
    }
    return QObject::eventFilter(watched, event);
}

void EKycScreenSize::refit() {
    // A widget that is its own window has no separate window to watch, so nothing is filtered;
    // EKycScreen then falls back to the host or phone size.
    QWidget* window = widget_->window() == widget_ ? nullptr : widget_->window();
    if (window != window_) {
        if (window_) {
            window_->removeEventFilter(this);
        }
        window_ = window;
        if (window_) {
            window_->installEventFilter(this);
        }
    }
    apply_(EKycScreen::size(widget_));
}

}  // namespace ekyc
