#pragma once

class QWidget;

namespace ekyc {

// The width of the screen a widget is shown on: its window once shown, else the module's window
// or the phone window.
class EKycScreen {
public:
    static int width(const QWidget* widget);
};

}  // namespace ekyc
