#pragma once

#include <QString>

#include "platform/ui/toast_presenter.h"

namespace ekyc {

// The module's two toasts: dark for information, red for errors. A toast belongs to the page
// that raised it, by default the page on top; it is not shown once that page is no longer on top,
// e.g. when an awaited call of a page the customer has left ends.
class ToastHelper {
public:
    static void show(const QString& message, platform::Toast::Owner page = std::nullopt);
    static void showError(const QString& message, platform::Toast::Owner page = std::nullopt);
};

}  // namespace ekyc
