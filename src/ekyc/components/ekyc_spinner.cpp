/*
 * Creates an endless one-second animation from 0 to 360 that repaints owner on every value change.
 * owner is the animation's parent and deletes it.
 */
#include "ekyc/components/ekyc_spinner.h"

#include <QVariantAnimation>
#include <QWidget>

namespace ekyc {

QVariantAnimation* EKycSpinner::animation(QWidget* owner) {
    auto* spin = new QVariantAnimation(owner);
    spin->setStartValue(0.0);
    spin->setEndValue(360.0);
    spin->setDuration(1000);
    // A loop count of -1 repeats until stop() is called.
    spin->setLoopCount(-1);
    // qOverload selects the no-argument update(), because QWidget::update is overloaded.
    QObject::connect(spin, &QVariantAnimation::valueChanged, owner, qOverload<>(&QWidget::update));
    return spin;
}

}  // namespace ekyc
