/*
 * Shows the service's reading of the card front for the customer to confirm. The base review page
 * holds the picture; this class adds the name, identity number and date of birth rows, clears the
 * stored front picture on retake, and leads on to the card-back camera.
 */
#include "ekyc/step_three/ekyc_step_three_front_camera_review.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_label_info.h"
#include "ekyc/step_three/ekyc_step_three_back_camera.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycStepThreeFrontCameraReview::EKycStepThreeFrontCameraReview(platform::RgbImage image,
                                                               QString name, QString pid,
                                                               QString dob)
    : EKycStepThreeCameraReview(std::move(image),
                                QStringLiteral("Xác nhận thông tin mặt trước CMND/ CCCD")),
      name_(std::move(name)),
      pid_(std::move(pid)),
      dob_(std::move(dob)) {
    setObjectName(QStringLiteral("EKycStepThreeFrontCameraReview"));
}

// The three rows are separated by a divider with 16 px above and below it.
void EKycStepThreeFrontCameraReview::addRows(QVBoxLayout* box) {
    box->addWidget(new EKycLabelInfo(QStringLiteral("Họ và tên"), name_, EKycColors::dark()));
    box->addSpacing(16);
    box->addWidget(divider());
    box->addSpacing(16);
    box->addWidget(new EKycLabelInfo(QStringLiteral("Số CMND/ CCCD"), pid_, EKycColors::dark()));
    box->addSpacing(16);
    box->addWidget(divider());
    box->addSpacing(16);
    box->addWidget(new EKycLabelInfo(QStringLiteral("Ngày sinh"), dob_, EKycColors::dark()));
}

// Only the captured front image is cleared on the shared step-three notifier.
void EKycStepThreeFrontCameraReview::clearPicture() {
    read<EKycStepThreeNotifier>()->clearCapturedFrontImage();
}

// Confirming the front opens a new card-back camera page.
platform::Page* EKycStepThreeFrontCameraReview::nextPage() {
    return new EKycStepThreeBackCamera();
}

}  // namespace ekyc
