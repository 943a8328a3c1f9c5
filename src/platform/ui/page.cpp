/*
 * A page is mounted while a navigator is attached to it. attach stores the navigator, calls
 * onInserted and builds at once; detach calls onRemoved, clears the navigator and emits popped
 * with the result. Rebuilds asked for by markNeedsBuild, or by a change in a listened holder, are
 * merged into one queued build that runs only if the page is still mounted. Overlays are
 * translucent and may paint a barrier whose taps pop them while they are on top.
 */
#include "platform/ui/page.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/build_context.h"
#include "platform/ui/navigator.h"

namespace platform {

Page::Page(PageKind kind) : kind_(kind) {
    if (kind == PageKind::Overlay) {
        setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);
}

bool Page::isMounted() const {
    return !navigator_.isNull();
}

Navigator* Page::navigator() const {
    return navigator_.data();
}

ProviderScope* Page::scope() const {
    return navigator_ ? navigator_->scope() : nullptr;
}

BuildContext Page::context() {
    return BuildContext(this);
}

void Page::markNeedsBuild() {
    // Requests made before the queued call runs are dropped, so five changes in one turn give a
    // single build.
    if (buildScheduled_) {
        return;
    }
    buildScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            buildScheduled_ = false;
            if (isMounted()) {
                build();
            }
        },
        Qt::QueuedConnection);
}

void Page::setBarrier(QColor colour, bool dismissible) {
    barrier_ = colour;
    barrierDismissible_ = dismissible;
    update();
}

void Page::paintEvent(QPaintEvent* event) {
    if (barrier_.alpha() > 0) {
        QPainter(this).fillRect(rect(), barrier_);
    }
    QWidget::paintEvent(event);
}

void Page::mousePressEvent(QMouseEvent* event) {
    if (clearsFocusOnTap_ && focusWidget()) {
        focusWidget()->clearFocus();
    }
    // Only taps that no child took reach the page itself: they fell outside the content.
    if (barrierDismissible_ && navigator_ && navigator_->top() == this) {
        navigator_->pop();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Page::attach(Navigator* navigator) {
    navigator_ = navigator;
    onInserted();
    if (isMounted()) {
        build();
    }
}

void Page::detach(const QVariant& result) {
    onRemoved();
    navigator_ = nullptr;
    emit popped(result);
}

void Page::listenTo(ChangeNotifier* holder) {
    // UniqueConnection means listening to the same holder twice still connects only once.
    connect(holder, &ChangeNotifier::changed, this, &Page::markNeedsBuild, Qt::UniqueConnection);
}

}  // namespace platform
