#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/ui/application_shell.h"
#include "platform/ui/toast_presenter.h"
#include "support/fake_onboarding_service.h"

// The module started as the host starts it, against a fake onboarding service, with a fresh
// store and no toasts shown yet. Closes the module when it goes.
class ModuleHarness {
public:
    ModuleHarness();
    ~ModuleHarness();

    FakeOnboardingService& service() { return service_; }
    platform::ApplicationShell* shell() const;
    platform::Navigator* navigator() const { return shell()->navigator(); }
    platform::ProviderScope* scope() const { return shell()->scope(); }
    platform::Page* top() const { return navigator()->top(); }
    // Class names of the pages on the navigator, bottom first.
    QStringList stack() const;

    const QList<platform::Toast>& toasts() const;
    // The messages of the toasts shown so far, each prefixed "red: " or "dark: ".
    QStringList toastTexts() const;
    // The same of the toast on screen and those waiting for their turn.
    QStringList toastsOnScreen() const;

    // Step one as it stands once the customer has registered "0912345678" / "001234567890" and
    // the service has answered with session "S-1" and the given number on record.
    void registerCustomer(const QString& phoneOnRecord = QStringLiteral("0912345678")) const;

    // Saves what the window shows, once its layout has settled, under the build's test output
    // folder.
    void saveScreenshot(const QString& name) const;
    // At each phone size: settles the layout, checks it and saves a picture (LayoutCheck).
    // Returns the faults found.
    QStringList checkLayoutAndSave(const QString& name) const;

    // Waits until no request is out, also none that the pages send as the answers land.
    void waitForAnswers();

private:
    QTemporaryDir dir_;
    FakeOnboardingService service_;
};
