#pragma once

#include <QString>
#include <functional>

class QAbstractButton;

namespace ekyc {

// The module's own buttons: a title, the hand cursor, and each click passed to `onPressed` when
// one is given. A disabled button gets no clicks, which is exactly the ignored tap.
class EKycPressable {
public:
    static void setUp(QAbstractButton* button, const QString& title,
                      std::function<void()> onPressed);
};

}  // namespace ekyc
