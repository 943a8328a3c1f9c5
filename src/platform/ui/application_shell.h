#pragma once

#include <QWidget>
#include <memory>

#include "platform/ui/navigator.h"
#include "platform/ui/provider_scope.h"

namespace platform {

// The root of the module's view tree: the provider scope and, inside it, the navigator whose
// first page is the home page.
class ApplicationShell : public QWidget {
    Q_OBJECT
public:
    ApplicationShell(std::unique_ptr<ProviderScope> scope, Page* home);
    ~ApplicationShell() override;

    Navigator* navigator() const { return navigator_; }
    ProviderScope* scope() const { return scope_.get(); }

private:
    std::unique_ptr<ProviderScope> scope_;
    Navigator* navigator_;
};

}  // namespace platform
