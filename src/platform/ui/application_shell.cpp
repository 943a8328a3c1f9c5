/*
 * Fills itself edge to edge with a navigator that reads scope_ and starts on the home page.
 */
#include "platform/ui/application_shell.h"

#include <QVBoxLayout>

namespace platform {

ApplicationShell::ApplicationShell(std::unique_ptr<ProviderScope> scope, Page* home)
    : scope_(std::move(scope)), navigator_(new Navigator(scope_.get(), this)) {
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    navigator_->push(home);
}

// As a child widget, the navigator would otherwise be deleted in QWidget's destructor, after
// scope_ is already gone.
ApplicationShell::~ApplicationShell() {
    // Pages go before the holders they read.
    delete navigator_;
}

}  // namespace platform
