#pragma once

#include <QSize>
#include <QWidget>

namespace platform {

// The window the host gives the module. The module hands it one view tree, which fills it; when
// the module is left from its first page, the window closes.
class AppHost {
public:
    static constexpr QSize kPhoneSize{360, 780};

    static void runApp(QWidget* root);
    static QWidget* window();
    static QWidget* root();
    // Closes the window and destroys the view tree.
    static void close();
};

}  // namespace platform
