#pragma once

class QVariantAnimation;
class QWidget;

namespace ekyc {

// The turn of the module's busy spinners: 0 to 360 degrees a second, for ever, redrawing the
// widget that shows it. The widget owns the animation and starts and stops it.
class EKycSpinner {
public:
    static QVariantAnimation* animation(QWidget* owner);
};

}  // namespace ekyc
