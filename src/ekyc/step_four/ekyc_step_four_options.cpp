/*
 * Builds the fixed answer lists for the step-four questions, fresh on each call. Each entry holds
 * its index, the label shown and the value a request gets. The index equals the entry's place in
 * the list, so a page that keeps only an index can read the value back from a new list.
 */
#include "ekyc/step_four/ekyc_step_four_options.h"

namespace ekyc {

QList<EKycCheckedButtonModel> EKycStepFourOptions::genderOptions() {
    // Tag "0" is Nam and "1" is Nữ; page 4.1 shows any tag other than "0" as index 1.
    return {{0, QStringLiteral("Nam   "), QStringLiteral("0")},
            {1, QStringLiteral("Nữ"), QStringLiteral("1")}};
}

QList<EKycCheckedButtonModel> EKycStepFourOptions::usPersonOptions() {
    // Here "Không" comes first, the reverse of yesNoOptions, so index 1 means true.
    return {{0, QStringLiteral("Không"), QStringLiteral("false")},
            {1, QStringLiteral("Có"), QStringLiteral("true")}};
}

QList<EKycDropDownButtonModel> EKycStepFourOptions::usesOptions() {
    // The values are what the 4.1 request's purpose field receives; index 0 matches the holder's
    // default selectedUsesIndex of 0.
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

QList<EKycCheckedButtonModel> EKycStepFourOptions::yesNoOptions() {
    // Index 0 is yes and 1 is no, the order the holder's kYes and kNo constants use.
    return {{0, QStringLiteral("Có"), QStringLiteral("true")},
            {1, QStringLiteral("Không"), QStringLiteral("false")}};
}

QList<EKycCheckedButtonModel> EKycStepFourOptions::deliveryOptions() {
    return {{0, QStringLiteral("Tại địa chỉ hiện tại"), QStringLiteral("current_address")},
            {1, QStringLiteral("Tại chi nhánh"), QStringLiteral("branch")}};
}

QList<EKycDropDownButtonModel> EKycStepFourOptions::secretQuestionOptions() {
    return {{0, QStringLiteral("Họ và tên mẹ chủ thẻ"), QStringLiteral("SQM")},
            {1, QStringLiteral("Tên trường tiểu học của chủ thẻ"), QStringLiteral("SQS")}};
}

}  // namespace ekyc
