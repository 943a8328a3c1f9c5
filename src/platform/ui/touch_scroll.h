#pragma once

#include <QList>

class QAbstractScrollArea;
class QWidget;

namespace platform {

// Makes a scroll view behave as a phone's: its content follows one dragging finger (or mouse)
// with the platform's kinetic scrolling and the wheel, no desktop scroll bar takes room from it,
// a drag never reaches the control it starts on, and a text field that takes focus in it is
// brought into view.
class TouchScroll {
public:
    static void enable(QAbstractScrollArea* area);

    // The views enabled above that hold widget in their viewport, innermost first.
    static QList<QAbstractScrollArea*> viewsAround(const QWidget* widget);
};

}  // namespace platform
