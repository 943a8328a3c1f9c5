#pragma once

#include "ekyc/step_three/ekyc_step_three_camera_review.h"

namespace ekyc {

class EKycLabelInfo;

// The service's reading of the card front: name, identity number and date of birth.
class EKycStepThreeFrontCameraReview : public EKycStepThreeCameraReview {
    Q_OBJECT
public:
    EKycStepThreeFrontCameraReview(platform::RgbImage image, QString name, QString pid,
                                   QString dob);

    const QString& name() const { return name_; }
    const QString& pid() const { return pid_; }
    const QString& dob() const { return dob_; }

protected:
    void addRows(QVBoxLayout* box) override;
    void clearPicture() override;
    platform::Page* nextPage() override;

private:
    QString name_;
    QString pid_;
    QString dob_;
};

}  // namespace ekyc
