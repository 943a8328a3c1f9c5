#include "platform/ui/navigator.h"

#include <QCoro/QCoroSignal>

namespace platform {

Navigator::Navigator(ProviderScope* scope, QWidget* parent) : QWidget(parent), scope_(scope) {}

Navigator::~Navigator() {
    while (!pages_.isEmpty()) {
        Page* page = pages_.takeLast();
        if (page) {
            page->detach(QVariant());
            delete page;
        }
    }
}

void Navigator::push(Page* page) {
    insert(page);
    emit stackChanged();
}

QCoro::Task<QVariant> Navigator::pushForResult(Page* page) {
    push(page);
    co_return co_await qCoro(page, &Page::popped);
}

void Navigator::pushReplacement(Page* page, const QVariant& result) {
    Page* old = top();
    insert(page);
    if (old) {
        pages_.removeOne(old);
        remove(old, result);
    }
    updateVisibility();
    emit stackChanged();
}

void Navigator::pop(const QVariant& result) {
    if (!canPop()) {
        return;
    }
    Page* old = pages_.takeLast();
    updateVisibility();
    remove(old, result);
    emit stackChanged();
}

QList<Page*> Navigator::pages() const {
    QList<Page*> list;
    for (const auto& page : pages_) {
        list << page.data();
    }
    return list;
}

Page* Navigator::top() const { return pages_.isEmpty() ? nullptr : pages_.last().data(); }

Navigator* Navigator::of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w)) {
            return navigator;
        }
    }
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent* event) {
    for (const auto& page : pages_) {
        page->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void Navigator::insert(Page* page) {
    page->setParent(this);
    page->setGeometry(rect());
    pages_.append(page);
    updateVisibility();
    page->raise();
    page->attach(this);
}

void Navigator::remove(Page* page, const QVariant& result) {
    page->hide();
    page->detach(result);
    page->deleteLater();
}

void Navigator::updateVisibility() {
    bool covered = false;
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
        (*it)->setVisible(!covered);
        covered = covered || (*it)->isOpaque();
    }
}

}  // namespace platform
