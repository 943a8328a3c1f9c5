#pragma once

#include <QString>

namespace ekyc {

// The module's two toasts: dark for information, red for errors.
class ToastHelper {
public:
    static void show(const QString& message);
    static void showError(const QString& message);
};

}  // namespace ekyc
