#pragma once

#include <QPushButton>
#include <functional>

namespace ekyc {

// A small outlined green button on a translucent white fill.
class EKycDetailButton : public QPushButton {
    Q_OBJECT
public:
    EKycDetailButton(const QString& title, std::function<void()> onPressed,
                     QWidget* parent = nullptr);
};

}  // namespace ekyc
