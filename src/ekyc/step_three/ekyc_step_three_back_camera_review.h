#pragma once

#include "ekyc/step_three/ekyc_step_three_camera_review.h"

namespace ekyc {

// The service's reading of the card back: date and place of issue, and the expiry date read
// from the front, which the old nine-digit card ("old_back") does not have.
class EKycStepThreeBackCameraReview : public EKycStepThreeCameraReview {
    Q_OBJECT
public:
    EKycStepThreeBackCameraReview(platform::RgbImage image, QString issueDate, QString doe,
                                  QString issueLoc, QString type);

    const QString& issueDate() const { return issueDate_; }
    const QString& doe() const { return doe_; }
    const QString& issueLoc() const { return issueLoc_; }
    const QString& type() const { return type_; }

protected:
    void addRows(QVBoxLayout* box) override;
    void clearPicture() override;
    platform::Page* nextPage() override;

private:
    QString issueDate_;
    QString doe_;
    QString issueLoc_;
    QString type_;
};

}  // namespace ekyc
