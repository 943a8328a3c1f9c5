#pragma once

#include <QString>
#include <functional>

#include "ekyc/apis/models/request/four_point_one_request_model.h"
#include "ekyc/apis/models/request/four_point_two_request_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"

namespace ekyc {

// The one way a step-four control writes what it shows into its request field: a plain
// assignment without a notification, the control showing the change itself. The record is looked
// up at every write, since a reload replaces it; before the first load there is none to write to.
class EKycRequestWriter {
public:
    explicit EKycRequestWriter(EKycStepFourNotifier* holder) : holder_(holder) {}

    template <class Model, class T>
    std::function<void(const T&)> field(T Model::*member) const {
        return [holder = holder_, member](const T& value) {
            if (Model* record = recordOf<Model>(holder)) {
                record->*member = value;
            }
        };
    }

    // A chooser's level: the picked entry's code and name, both empty for a level cleared.
    template <class Model>
    std::function<void(const EKycSearchableListModel&)> level(QString Model::*code,
                                                              QString Model::*name) const {
        return [holder = holder_, code, name](const EKycSearchableListModel& entry) {
            if (Model* record = recordOf<Model>(holder)) {
                record->*code = entry.itemCode;
                record->*name = entry.itemName;
            }
        };
    }

private:
    template <class Model>
    static Model* recordOf(EKycStepFourNotifier* holder);

    EKycStepFourNotifier* holder_;
};

template <>
inline FourPointOneRequestModel* EKycRequestWriter::recordOf<FourPointOneRequestModel>(
    EKycStepFourNotifier* holder) {
    return holder->fourPointOneRequestModel();
}

template <>
inline FourPointTwoRequestModel* EKycRequestWriter::recordOf<FourPointTwoRequestModel>(
    EKycStepFourNotifier* holder) {
    return holder->fourPointTwoRequestModel();
}

}  // namespace ekyc
