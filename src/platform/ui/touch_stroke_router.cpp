/*
 * Filters the whole application's events and holds back each left-button stroke that starts in a
 * finger-scrolled view. press records the stroke and stops any view still sliding. move waits for
 * the style's drag distance, then picks a view and feeds it to its QScroller. release ends the
 * scroll, or, for a stroke that neither dragged nor stopped a slide, sends the held press and the
 * release on to the window. Every method shares the one optional stroke and the clock whose
 * elapsed milliseconds time each scroller input.
 */
#include "platform/ui/touch_stroke_router.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QScroller>
#include <QStyleHints>
#include <QWindow>
#include <cmath>

#include "platform/ui/touch_scroll.h"

namespace platform {

namespace {

QWidget* widgetOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            return top;
        }
    }
    return nullptr;
}

bool isMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
           type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// Found by address among the windows, with no call on the receiver: a web page's objects reach
// the filter while they are still being built or torn down.
QWindow* windowAmong(const QObject* watched) {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window == watched) {
            return window;
        }
    }
    return nullptr;
}

bool canMove(const QAbstractScrollArea* view, bool vertical) {
    const QScrollBar* bar = vertical ? view->verticalScrollBar() : view->horizontalScrollBar();
    // A view moves along an axis only while that bar has a range: content that fits has its
    // minimum equal to its maximum.
    return bar->maximum() > bar->minimum();
}

}  // namespace

void TouchStrokeRouter::install() {
    static TouchStrokeRouter* router = nullptr;
    if (router != nullptr) {
        return;
    }
    router = new TouchStrokeRouter();
    router->setParent(qApp);
    router->clock_.start();
    qApp->installEventFilter(router);
}

bool TouchStrokeRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event == handingOn_ || !isMouse(event->type())) {
        return false;
    }
    // Only events addressed to a window are routed; the deliveries Qt makes from them to widgets
    // pass unfiltered.
    QWindow* window = windowAmong(watched);
    if (window == nullptr) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return press(window, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return move(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return release(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
            // Its press is held as any other; what a tap hands on is a press and a release.
            return stroke_.has_value();
        default:
            return false;
    }
}

bool TouchStrokeRouter::press(QWindow* window, const QMouseEvent* event) {
    // A press without the release of the one before means that release went elsewhere.
    stroke_.reset();
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) {
        return false;
    }
    QWidget* top = widgetOf(window);
    if (top == nullptr) {
        return false;
    }
    // The window-relative position finds the widget under the finger; with no child there, the
    // search for views starts from the top widget.
    QWidget* under = top->childAt(event->position().toPoint());
    const QList<QAbstractScrollArea*> views = TouchScroll::viewsAround(under ? under : top);
    if (views.isEmpty()) {
        return false;
    }
    Stroke stroke;
    stroke.window = window;
    stroke.position = event->position();
    stroke.scenePosition = event->scenePosition();
    stroke.globalPosition = event->globalPosition();
    stroke.modifiers = event->modifiers();
    stroke.source = event->source();
    stroke.device = event->pointingDevice();
    for (QAbstractScrollArea* view : views) {
        stroke.views << view;
        QScroller* scroller = QScroller::scroller(view->viewport());
        // A view still sliding from an earlier flick is stopped, and the flag keeps this stroke's
        // release from reaching any widget.
        if (scroller->state() != QScroller::Inactive) {
            scroller->stop();
            stroke.stoppedASlide = true;
        }
    }
    stroke_ = stroke;
    return true;
}

bool TouchStrokeRouter::move(const QMouseEvent* event) {
    if (!stroke_) {
        return false;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        stroke_.reset();
        return false;
    }
    if (!stroke_->dragging) {
        const QPointF moved = event->globalPosition() - stroke_->globalPosition;
        // Below the style's drag distance, as a Manhattan length from the press, the stroke is
        // still a tap and the move is swallowed. With a distance of 10, a move of 4 across and 5
        // down (9) stays a tap.
        if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
            return true;
        }
        startDragging(event->globalPosition(), moved);
    }
    feed(QScroller::InputMove, event->globalPosition());
    return true;
}

bool TouchStrokeRouter::release(const QMouseEvent* event) {
    if (!stroke_ || event->button() != Qt::LeftButton) {
        return false;
    }
    // The stroke is taken out first, so the router is idle again before a handed-on event runs its
    // receiver's code.
    const Stroke stroke = *std::exchange(stroke_, std::nullopt);
    if (stroke.moving) {
        QScroller::scroller(stroke.moving)
            ->handleInput(QScroller::InputRelease,
                          stroke.moving->mapFromGlobal(event->globalPosition()), clock_.elapsed());
    }
    // A drag, even one that moved no view, and a touch that stopped a slide end here with the
    // release swallowed. A window gone since the press gets nothing.
    if (stroke.dragging || stroke.stoppedASlide || stroke.window == nullptr) {
        return true;
    }
    const QMouseEvent pressed(QEvent::MouseButtonPress, stroke.position, stroke.scenePosition,
                              stroke.globalPosition, Qt::LeftButton, Qt::LeftButton,
                              stroke.modifiers, stroke.source, stroke.device);
    handOn(stroke.window, pressed);
    // Handling the press may close the window, which clears the QPointer, so the release goes only
    // to a window that still exists.
    if (stroke.window != nullptr) {
        handOn(stroke.window, *event);
    }
    return true;
}

void TouchStrokeRouter::startDragging(QPointF globalPosition, QPointF moved) {
    stroke_->dragging = true;
    // Ties count as vertical: a move of 5 across and 5 down scrolls up and down.
    const bool vertical = std::abs(moved.y()) >= std::abs(moved.x());
    // Views are tried innermost first, and the first that can move along the axis takes the whole
    // drag. Where none can, moving stays null and feed does nothing.
    for (const QPointer<QAbstractScrollArea>& view : stroke_->views) {
        if (view != nullptr && canMove(view, vertical)) {
            stroke_->moving = view->viewport();
            feed(QScroller::InputPress, globalPosition);
            return;
        }
    }
}

void TouchStrokeRouter::feed(int input, QPointF globalPosition) {
    if (stroke_->moving == nullptr) {
        return;
    }
    QScroller::scroller(stroke_->moving)
        ->handleInput(static_cast<QScroller::Input>(input),
                      stroke_->moving->mapFromGlobal(globalPosition), clock_.elapsed());
}

void TouchStrokeRouter::handOn(QWindow* window, const QMouseEvent& event) {
    QMouseEvent copy(event.type(), event.position(), event.scenePosition(), event.globalPosition(),
                     event.button(), event.buttons(), event.modifiers(), event.source(),
                     event.pointingDevice());
    copy.setTimestamp(event.timestamp());
    // Only this event passes unrouted: strokes in an event loop its receiver runs are routed.
    const QScopedValueRollback<const QEvent*> handing(handingOn_, &copy);
    QCoreApplication::sendEvent(window, &copy);
}

}  // namespace platform
