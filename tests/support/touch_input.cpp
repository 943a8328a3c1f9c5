#include "support/touch_input.h"

#include <QAbstractScrollArea>
#include <QPointingDevice>
#include <QScroller>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// A finger moves about this far between two frames of a phone's screen.
constexpr int kStepPixels = 24;
constexpr int kFrameMs = 16;
// QScroller takes a few millimetres before a press becomes a drag; a drag into view goes this
// much further than what is missing.
constexpr int kSlackPixels = 24;

void waitForRest() {
    QTRY_VERIFY_WITH_TIMEOUT(QScroller::activeScrollers().isEmpty(), 10000);
}

// Press at start (in window's coordinates), move to start + distance, optionally rest, lift.
void stroke(QWidget* window, QPoint start, QPoint distance, bool restBeforeLift) {
    QPointingDevice* screen = TouchInput::screen();
    QTest::touchEvent(window, screen).press(0, start, window);
    const int length = std::max(std::abs(distance.x()), std::abs(distance.y()));
    const int steps = std::max(4, (length + kStepPixels - 1) / kStepPixels);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(kFrameMs);
        QTest::touchEvent(window, screen).move(0, start + distance * step / steps, window);
    }
    const int restFrames = restBeforeLift ? 4 : 0;
    for (int frame = 0; frame < restFrames; ++frame) {
        QTest::qWait(kFrameMs);
        QTest::touchEvent(window, screen).move(0, start + distance, window);
    }
    QTest::touchEvent(window, screen).release(0, start + distance, window);
    waitForRest();
}

QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// How far the content of a view must move along one axis for [low, high] to stand inside
// [viewLow, viewHigh]; 0 when it stands there already.
int missing(int low, int high, int viewLow, int viewHigh) {
    if (high > viewHigh) {
        return viewHigh - high;
    }
    if (low < viewLow) {
        return viewLow - low;
    }
    return 0;
}

// The innermost scroll view around widget that does not show all of it.
QAbstractScrollArea* viewCutting(const QWidget* widget) {
    const QRect target = inWindow(widget);
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above);
        if (area != nullptr && !inWindow(area->viewport()).contains(target)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace

QPointingDevice* TouchInput::screen() {
    static QPointingDevice* const device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

void TouchInput::tap(QWidget* widget) {
    tap(widget, widget->rect().center());
}

void TouchInput::tap(QWidget* widget, QPoint at) {
    QWidget* window = widget->window();
    const QPoint point = widget->mapTo(window, at);
    QTest::touchEvent(window, screen()).press(0, point, window);
    QTest::touchEvent(window, screen()).release(0, point, window);
}

void TouchInput::drag(QWidget* from, QPoint distance) {
    QWidget* window = from->window();
    stroke(window, from->mapTo(window, from->rect().center()), distance, false);
}

bool TouchInput::dragIntoView(QWidget* widget) {
    // A view that does not follow the finger gives up after a few drags that move nothing.
    constexpr int kMostDragsInPlace = 3;
    int inPlace = 0;
    while (inPlace < kMostDragsInPlace) {
        QAbstractScrollArea* area = viewCutting(widget);
        if (area == nullptr) {
            return true;
        }
        const QRect view = inWindow(area->viewport());
        const QRect target = inWindow(widget);
        if (target.width() > view.width() || target.height() > view.height()) {
            return false;
        }
        const int dx = missing(target.left(), target.right(), view.left(), view.right());
        const int dy = missing(target.top(), target.bottom(), view.top(), view.bottom());
        const auto reach = [](int need, int half) {
            return need == 0
                       ? 0
                       : std::clamp(need + (need > 0 ? kSlackPixels : -kSlackPixels), -half, half);
        };
        const QPoint distance(reach(dx, view.width() / 2), reach(dy, view.height() / 2));
        // Vertical drags start in the left margin; sideways ones on the view's middle row.
        const QPoint start = dy != 0
                                 ? QPoint(view.left() + 6, view.center().y() - distance.y() / 2)
                                 : QPoint(view.center().x() - distance.x() / 2, view.center().y());
        stroke(widget->window(), start, distance, true);
        if (QTest::currentTestFailed()) {
            return false;
        }
        inPlace = inWindow(widget) == target ? inPlace + 1 : 0;
    }
    return false;
}
