#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "platform/ui/page.h"
#include "platform/ui/provider_scope.h"

namespace platform {

// A stack of pages filling this widget. Pages beneath the top stay alive (their timers and
// cameras keep running); they are only hidden while an opaque page covers them. The system back
// (a phone's back key, Escape on a desktop) goes back a page, or out of the module, unless the
// top page cannot be left now.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(ProviderScope* scope, QWidget* parent = nullptr);
    ~Navigator() override;

    ProviderScope* scope() const { return scope_; }

    void push(Page* page);
    // Pushes a page and completes with the value it is popped with, as soon as it is popped; with
    // no value when it goes without being popped (the navigator closing, the page deleted).
    QCoro::Task<QVariant> pushForResult(Page* page);
    // Puts a page in place of the top one, which is removed with the given result.
    void pushReplacement(Page* page, const QVariant& result = {});
    // Removes the top page; the first page of the stack stays.
    void pop(const QVariant& result = {});
    bool canPop() const { return pages_.size() > 1; }
    // The customer going back (the back key, a page's back arrow or its "Quay lại"): pops the top
    // page or, from the first page, leaves the module; nothing while the top page cannot be left.
    void back();

    QList<Page*> pages() const;
    Page* top() const;

    static Navigator* of(QWidget* widget);

signals:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void insert(Page* page);
    void remove(Page* page, const QVariant& result);
    // After every change of the stack.
    void changed();
    void updateVisibility();

    QPointer<ProviderScope> scope_;
    QList<QPointer<Page>> pages_;
};

}  // namespace platform
