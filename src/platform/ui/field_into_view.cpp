#include "platform/ui/field_into_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethod>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

#include "platform/ui/touch_scroll.h"

namespace platform {

namespace {

// Room left between the field and the edge it is brought to.
constexpr int kRoom = 8;
// How much room under its end a page's content was given for the keyboard.
const char* const kKeyboardRoom = "platformKeyboardRoom";

FieldIntoView* keeper = nullptr;
std::optional<QRectF> standInKeyboard;
QList<QPointer<QWidget>> roomGiven;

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

// Gives the content of view room under its end as tall as the keyboard covers of the view, so
// that its last field can still come up above the keyboard; 0 takes the room away.
void giveRoom(QAbstractScrollArea* view, int covered) {
    auto* page = qobject_cast<QScrollArea*>(view);
    QWidget* content = page != nullptr ? page->widget() : nullptr;
    if (content == nullptr || content->property(kKeyboardRoom).toInt() == covered) {
        return;
    }
    QMargins margins = content->contentsMargins();
    margins.setBottom(margins.bottom() - content->property(kKeyboardRoom).toInt() + covered);
    content->setContentsMargins(margins);
    content->setProperty(kKeyboardRoom, covered);
    if (covered > 0 && !roomGiven.contains(content)) {
        roomGiven << content;
    }
    // Sizes the content and the scroll range for its new margins now, not on a later turn.
    page->setWidgetResizable(page->widgetResizable());
}

void takeRoomBack(const QList<QAbstractScrollArea*>& keep) {
    for (const QPointer<QWidget>& content : std::as_const(roomGiven)) {
        if (content == nullptr) {
            continue;
        }
        auto* page = qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget());
        if (page != nullptr && !keep.contains(page)) {
            giveRoom(page, 0);
        }
    }
    roomGiven.removeIf([](const QPointer<QWidget>& content) {
        return content == nullptr || content->property(kKeyboardRoom).toInt() == 0;
    });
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
    const bool isField = field != nullptr && field->testAttribute(Qt::WA_InputMethodEnabled);
    const QList<QAbstractScrollArea*> views =
        isField ? TouchScroll::viewsAround(field) : QList<QAbstractScrollArea*>();
    takeRoomBack(views);
    const QRectF keyboard = keyboardRectangle();
    for (QAbstractScrollArea* view : views) {
        QRect visible = inWindow(view->viewport());
        const int keyboardTop = static_cast<int>(keyboard.top());
        const int covered =
            keyboard.isEmpty() ? 0 : std::max(0, visible.bottom() + 1 - keyboardTop);
        giveRoom(view, covered);
        visible.setBottom(visible.bottom() - covered);
        const QRect target = inWindow(field);
        QScroller::scroller(view->viewport())->stop();
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->value() +
                      shortfall(target.top(), target.bottom(), visible.top(), visible.bottom()));
    }
}

}  // namespace platform
