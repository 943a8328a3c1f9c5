/*
 * Fills the shared review page for the card back with the service's reading and chains on to the
 * liveness instruction. The base class calls addRows while it builds its information box,
 * clearPicture on "Chụp lại" and nextPage on "Tiếp tục".
 */
#include "ekyc/step_three/ekyc_step_three_back_camera_review.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_label_info.h"
#include "ekyc/components/ekyc_label_info_cmnd.h"
#include "ekyc/step_three/ekyc_step_three_liveness_instruction.h"
#include "ekyc/step_three/ekyc_step_three_notifier.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

EKycStepThreeBackCameraReview::EKycStepThreeBackCameraReview(platform::RgbImage image,
                                                             QString issueDate, QString doe,
                                                             QString issueLoc, QString type)
    : EKycStepThreeCameraReview(std::move(image),
                                QStringLiteral("Xác nhận thông tin mặt sau CMND/ CCCD")),
      issueDate_(std::move(issueDate)),
      doe_(std::move(doe)),
      issueLoc_(std::move(issueLoc)),
      type_(std::move(type)) {
    setObjectName(QStringLiteral("EKycStepThreeBackCameraReview"));
}

void EKycStepThreeBackCameraReview::addRows(QVBoxLayout* box) {
    box->addWidget(new EKycLabelInfo(QStringLiteral("Ngày cấp"), issueDate_, EKycColors::dark()));
    box->addSpacing(16);
    box->addWidget(divider());
    // Only "old_back" leaves out the expiry row. Any other type, an empty one included, shows it.
    if (type_ != QLatin1String("old_back")) {
        box->addSpacing(16);
        auto* expiry = new EKycLabelInfo(QStringLiteral("Ngày hết hạn"), doe_, EKycColors::dark());
        expiry->setObjectName(QStringLiteral("expiryRow"));
        box->addWidget(expiry);
    }
    box->addSpacing(16);
    box->addWidget(divider());
    box->addSpacing(16);
    // The place of issue gets its own label class, which receives only the text.
    box->addWidget(new EKycLabelInfoCMND(issueLoc_));
}

void EKycStepThreeBackCameraReview::clearPicture() {
    // Only the back picture is cleared. The front one stays in the holder.
    read<EKycStepThreeNotifier>()->clearCapturedBackImage();
}

platform::Page* EKycStepThreeBackCameraReview::nextPage() {
    return new EKycStepThreeLivenessInstruction();
}

}  // namespace ekyc
