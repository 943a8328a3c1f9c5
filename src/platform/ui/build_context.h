#pragma once

#include <QPointer>

#include "platform/ui/navigator.h"
#include "platform/ui/page.h"

namespace platform {

// What a state holder is handed in place of a page: the page, its navigator and the scope.
class BuildContext {
public:
    explicit BuildContext(Page* page);

    Page* page() const { return page_; }
    Navigator* navigator() const { return navigator_; }
    ProviderScope* scope() const { return scope_; }
    // False once the page has left the navigator; work that finishes later leaves it alone.
    bool mounted() const { return page_ && page_->isMounted(); }

    template <class T>
    T* read() const {
        return scope_->read<T>();
    }

private:
    QPointer<Page> page_;
    QPointer<Navigator> navigator_;
    QPointer<ProviderScope> scope_;
};

}  // namespace platform
