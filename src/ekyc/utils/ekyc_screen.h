#pragma once

#include <QSize>

class QWidget;

namespace ekyc {

// The size of the screen a widget is shown on: its window once shown, else the module's window
// or the phone window.
class EKycScreen {
public:
    static QSize size(const QWidget* widget);
    static int width(const QWidget* widget);
};

}  // namespace ekyc
