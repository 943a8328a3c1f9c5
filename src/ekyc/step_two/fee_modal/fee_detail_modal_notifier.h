#pragma once

#include <QList>

#include "ekyc/step_two/fee_modal/fee_detail_model.h"
#include "platform/ui/change_notifier.h"

namespace ekyc {

// The rows of the fee schedule overlay. They are fixed in the module; the overlay fills them
// when it opens.
class FeeDetailModalNotifier : public platform::ChangeNotifier {
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    const QList<FeeDetailModel>& lstFeeDetailModel() const { return lstFeeDetailModel_; }
    // Puts the four packages in place of whatever the list held.
    void initLstFeeDetailModel();

private:
    QList<FeeDetailModel> lstFeeDetailModel_;
};

}  // namespace ekyc
