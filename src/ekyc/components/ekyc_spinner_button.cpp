#include "ekyc/components/ekyc_spinner_button.h"

#include <QVariantAnimation>

#include "ekyc/components/ekyc_spinner.h"

namespace ekyc {

EKycSpinnerButton::EKycSpinnerButton(QWidget* parent)
    : QAbstractButton(parent), spin_(EKycSpinner::animation(this)) {}

void EKycSpinnerButton::setLoading(bool loading) {
    if (loading == loading_) {
        return;
    }
    loading_ = loading;
    if (loading_) {
        spin_->start();
    } else {
        spin_->stop();
    }
    update();
}

double EKycSpinnerButton::spinAngle() const {
    return spin_->currentValue().toDouble();
}

}  // namespace ekyc
