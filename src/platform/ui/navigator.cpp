#include "platform/ui/navigator.h"

#include <QShortcut>
#include <coroutine>
#include <memory>
#include <utility>

#include "platform/host/system_navigator.h"
#include "platform/ui/toast_presenter.h"

namespace platform {

namespace {

// Waits for a pushed page's result and resumes at once when the page leaves: popped, removed
// because the navigator closes, or deleted by anyone. A resume queued on the event loop could be
// dropped with the page or at exit, leaving the waiting coroutines behind for good.
class PageResult {
public:
    explicit PageResult(Page* page) : page_(page), state_(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return page_.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        state_->waiting = waiting;
        state_->popped =
            QObject::connect(page_, &Page::popped,
                             [state = state_](const QVariant& result) { finish(*state, result); });
        state_->destroyed =
            QObject::connect(page_, &QObject::destroyed, [state = state_] { finish(*state, {}); });
    }

    QVariant await_resume() const { return state_->result; }

private:
    struct State {
        std::coroutine_handle<> waiting;
        QMetaObject::Connection popped;
        QMetaObject::Connection destroyed;
        QVariant result;
    };

    static void finish(State& state, const QVariant& result) {
        QObject::disconnect(state.popped);
        QObject::disconnect(state.destroyed);
        state.result = result;
        std::exchange(state.waiting, {}).resume();
    }

    QPointer<Page> page_;
    std::shared_ptr<State> state_;
};

}  // namespace

Navigator::Navigator(ProviderScope* scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    // The phone's system back: its back key, and Escape where a desktop window stands in for
    // the phone. Every page can be left this way, also one without a back arrow of its own.
    for (const auto key : {Qt::Key_Back, Qt::Key_Escape}) {
        auto* back = new QShortcut(QKeySequence(key), this);
        back->setContext(Qt::WindowShortcut);
        connect(back, &QShortcut::activated, this, &Navigator::back);
    }
}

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
    changed();
}

QCoro::Task<QVariant> Navigator::pushForResult(Page* page) {
    push(page);
    co_return co_await PageResult(page);
}

void Navigator::pushReplacement(Page* page, const QVariant& result) {
    Page* old = top();
    insert(page);
    if (old) {
        pages_.removeOne(old);
        remove(old, result);
    }
    updateVisibility();
    changed();
}

void Navigator::pop(const QVariant& result) {
    if (!canPop()) {
        return;
    }
    Page* old = pages_.takeLast();
    updateVisibility();
    remove(old, result);
    changed();
}

void Navigator::back() {
    if (Page* page = top(); page && !page->canLeave()) {
        return;
    }
    if (!canPop()) {
        SystemNavigator::pop();
        return;
    }
    pop();
}

QList<Page*> Navigator::pages() const {
    QList<Page*> list;
    for (const auto& page : pages_) {
        list << page.data();
    }
    return list;
}

Page* Navigator::top() const {
    return pages_.isEmpty() ? nullptr : pages_.last().data();
}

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

void Navigator::changed() {
    ToastPresenter::instance().pageChanged(this);
    emit stackChanged();
}

void Navigator::updateVisibility() {
    bool covered = false;
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
        (*it)->setVisible(!covered);
        covered = covered || (*it)->isOpaque();
    }
}

}  // namespace platform
