/*
 * Counts mouse presses and releases by filtering the events of a widget and its children, passing
 * each event on unchanged.
 */
#include "support/press_counter.h"

#include <QEvent>
#include <QWidget>

PressCounter::PressCounter(QWidget* widget) {
    widget->installEventFilter(this);
    // Only children that exist at construction are watched; widgets added later are not counted.
    for (QWidget* inside : widget->findChildren<QWidget*>()) {
        inside->installEventFilter(this);
    }
}

bool PressCounter::eventFilter(QObject* watched, QEvent* event) {
    presses_ += event->type() == QEvent::MouseButtonPress ? 1 : 0;
    releases_ += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
    // The base filter returns false, so counting never consumes an event and the widget still
    // handles the touch.
    return QObject::eventFilter(watched, event);
}
