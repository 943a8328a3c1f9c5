/*
 * Replaces the fee schedule with four fixed packages and tells listeners, each time it is called.
 */
#include "ekyc/step_two/fee_modal/fee_detail_modal_notifier.h"

namespace ekyc {

void FeeDetailModalNotifier::initLstFeeDetailModel() {
    // Fields follow FeeDetailModel's order: index (1 to 4, which the overlay uses to alternate row
    // colours), name, length band, fee, list fee and sample numbers split by line breaks.
    lstFeeDetailModel_ = {
        {1, QStringLiteral("VIP"), QStringLiteral("13 - 15 ký tự"), QStringLiteral("0 - 38 triệu"),
         QStringLiteral("0 - 38.5 triệu"), QStringLiteral("3333888333888\n66668888666888")},
        {2, QStringLiteral("DELUXE"), QStringLiteral("10- 12 ký tự"),
         QStringLiteral("0 - 77 triệu"), QStringLiteral("2.2 triệu-110 triệu"),
         QStringLiteral("Miễn phí số điện thoại\n0909090966\n2828282828282")},
        {3, QStringLiteral("LUXURY"), QStringLiteral("7- 9 ký tự"), QStringLiteral("0 - 154 triệu"),
         QStringLiteral("11 triệu-220 triệu"),
         QStringLiteral("Miễn phí số ngày sinh\n12121996, 2828282,\n666555666")},
        {4, QStringLiteral("PREMIUM"), QStringLiteral("3- 6 ký tự"),
         QStringLiteral("38.5 triệu - 385 triệu"), QStringLiteral("55 triệu-550 triệu"),
         QStringLiteral("668, 7779, 88688")},
    };
    // Listeners are told even when the rows were already the same.
    notifyListeners();
}

}  // namespace ekyc
