#pragma once

class QAbstractScrollArea;

namespace platform {

// Makes a scroll view behave as a phone's list: its content follows a dragging finger (or mouse)
// and the wheel, and no desktop scroll bar takes room from it.
class TouchScroll {
public:
    static void enable(QAbstractScrollArea* area);
};

}  // namespace platform
