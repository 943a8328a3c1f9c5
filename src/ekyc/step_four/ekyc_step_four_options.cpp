#include "ekyc/step_four/ekyc_step_four_options.h"

namespace ekyc {

QList<EKycCheckedButtonModel> EKycStepFourOptions::genderOptions() {
    return {{0, QStringLiteral("Nam   "), QStringLiteral("0")},
            {1, QStringLiteral("Nữ"), QStringLiteral("1")}};
}

QList<EKycCheckedButtonModel> EKycStepFourOptions::usPersonOptions() {
    return {{0, QStringLiteral("Không"), QStringLiteral("false")},
            {1, QStringLiteral("Có"), QStringLiteral("true")}};
}

QList<EKycDropDownButtonModel> EKycStepFourOptions::usesOptions() {
    return {
        {0, QStringLiteral("Các mục đích khác phục vụ đời sống"), QStringLiteral("OTHER")},
        {1, QStringLiteral("Nhận lương"), QStringLiteral("SALARY")},
        {2, QStringLiteral("Thanh toán, chuyển tiền, kinh doanh trong nước"),
         QStringLiteral("NATIONAL_PAYMENT")},
        {3, QStringLiteral("Thanh toán, chuyển tiền, kinh doanh\tquốc tế"),
         QStringLiteral("INTERNATIONAL_PAYMENT")},
        {4, QStringLiteral("Quản lý dòng tiền"), QStringLiteral("CASH_FLOW")},
    };
}

}  // namespace ekyc
