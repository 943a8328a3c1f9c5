#pragma once

class QWidget;

namespace ekyc {
class EKycDropDownButton;
}

// Input as the customer gives it, for widgets QTest has no helper for.

// One wheel step over the widget (120 is one notch up), delivered as one from the window system
// is: through the application, to the widget under the pointer and, while nobody takes it, on to
// its parents.
void wheel(QWidget* over, int delta);

// Opens the drop-down's menu and clicks the option at row.
void pickFromMenu(ekyc::EKycDropDownButton* dropDown, int row);
