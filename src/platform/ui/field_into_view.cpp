#include "platform/ui/field_into_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethod>
#include <QScrollBar>
#include <QScroller>

#include "platform/ui/touch_scroll.h"

namespace platform {

namespace {

// Room left between the field and the edge it is brought to.
constexpr int kRoom = 8;

FieldIntoView* keeper = nullptr;
std::optional<QRectF> standInKeyboard;

QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// How far the content must move up (positive) or down for [top, bottom] to stand in
// [viewTop, viewBottom].
int shortfall(int top, int bottom, int viewTop, int viewBottom) {
    if (bottom > viewBottom) {
        return std::min(bottom - viewBottom + kRoom, top - viewTop);
    }
    if (top < viewTop) {
        return top - viewTop - kRoom;
    }
    return 0;
}

}  // namespace

FieldIntoView::FieldIntoView() {
    connect(qApp, &QApplication::focusChanged, this,
            [](QWidget*, QWidget* now) { bringIntoView(now); });
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
            [] { bringIntoView(QApplication::focusWidget()); });
}

void FieldIntoView::install() {
    if (keeper != nullptr) {
        return;
    }
    keeper = new FieldIntoView();
    keeper->setParent(qApp);
}

void FieldIntoView::setKeyboardRectangle(std::optional<QRectF> rectangle) {
    standInKeyboard = rectangle;
    bringIntoView(QApplication::focusWidget());
}

QRectF FieldIntoView::keyboardRectangle() {
    return standInKeyboard ? *standInKeyboard : QGuiApplication::inputMethod()->keyboardRectangle();
}

void FieldIntoView::bringIntoView(QWidget* field) {
    if (field == nullptr || !field->testAttribute(Qt::WA_InputMethodEnabled)) {
        return;
    }
    const QRectF keyboard = keyboardRectangle();
    for (QAbstractScrollArea* view : TouchScroll::viewsAround(field)) {
        QRect visible = inWindow(view->viewport());
        if (!keyboard.isEmpty() && keyboard.top() < visible.bottom()) {
            visible.setBottom(static_cast<int>(keyboard.top()) - 1);
        }
        const QRect target = inWindow(field);
        QScroller::scroller(view->viewport())->stop();
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->value() +
                      shortfall(target.top(), target.bottom(), visible.top(), visible.bottom()));
    }
}

}  // namespace platform
