#include "platform/ui/touch_scroll.h"

#include <QAbstractItemView>
#include <QScroller>

#include "platform/ui/field_into_view.h"
#include "platform/ui/touch_stroke_router.h"

namespace platform {

namespace {

const char* const kEnabled = "platformTouchScroll";

}  // namespace

void TouchScroll::enable(QAbstractScrollArea* area) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroller moves a view by its bars' values: a list must count them in pixels, not rows.
    if (auto* list = qobject_cast<QAbstractItemView*>(area)) {
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    area->setProperty(kEnabled, true);
    // A viewport that takes touches is given the focus of its view on every touch, and Qt makes
    // no mouse events of them for the router. One finger scrolls: the two-finger pan goes.
    area->viewport()->ungrabGesture(Qt::PanGesture);
    area->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    QScroller* scroller = QScroller::scroller(area->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // The router has told the drag from a tap already; the scroller follows from its first move.
    properties.setScrollMetric(QScrollerProperties::DragStartDistance, 0.0001);
    // The content stops at its ends, as a list of the module's pages does.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QScrollerProperties::OvershootAlwaysOff);
    scroller->setScrollerProperties(properties);
    TouchStrokeRouter::install();
    FieldIntoView::install();
}

QList<QAbstractScrollArea*> TouchScroll::viewsAround(const QWidget* widget) {
    QList<QAbstractScrollArea*> views;
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above);
        if (area != nullptr && area->property(kEnabled).toBool() &&
            (area->viewport() == widget || area->viewport()->isAncestorOf(widget))) {
            views << area;
        }
    }
    return views;
}

}  // namespace platform
