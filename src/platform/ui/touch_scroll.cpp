#include "platform/ui/touch_scroll.h"

#include <QAbstractScrollArea>
#include <QScroller>

namespace platform {

void TouchScroll::enable(QAbstractScrollArea* area) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(area->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // A tap reaches the control under it at once; only a drag is taken for scrolling.
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    // The content stops at its ends, as a list of the module's pages does.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QScrollerProperties::OvershootAlwaysOff);
    scroller->setScrollerProperties(properties);
}

}  // namespace platform
