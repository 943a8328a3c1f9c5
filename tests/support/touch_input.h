#pragma once

#include <QPoint>

class QPointingDevice;
class QWidget;

// One finger on a phone's screen, the only pointer the module has there. Every touch goes through
// the window as the window system delivers it (a touchscreen QPointingDevice, QTest::touchEvent),
// so a page gets what a phone gives it: the touch events, and the mouse events Qt makes from those
// no widget takes. No wheel, no scroll bar and no scrolling from the test.
class TouchInput {
public:
    // The touchscreen every finger of the tests touches.
    static QPointingDevice* screen();

    // Touches the centre of widget, or the point at of it, and lifts the finger at once.
    static void tap(QWidget* widget);
    static void tap(QWidget* widget, QPoint at);

    // Puts the finger on the centre of from, moves it by distance at a finger's pace and lifts it
    // while still moving, as a flick does; returns once what it set moving has come to rest.
    static void drag(QWidget* from, QPoint distance);

    // Drags the scroll views around widget, innermost first and at most a view's half at a time,
    // until widget stands whole in each of them. Each drag starts 6 pixels in from the view's
    // edge, where the pages keep a margin, and ends with the finger at rest, so nothing flicks on.
    // Returns false when widget cannot be brought in that way.
    [[nodiscard]] static bool dragIntoView(QWidget* widget);
};
