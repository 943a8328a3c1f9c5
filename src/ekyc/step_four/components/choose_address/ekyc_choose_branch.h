#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

namespace ekyc {

class EKycChooseBox;
class EKycChooseLevels;
class EKycMediumText;

// The branch chooser: province, district and branch boxes, each opening a picker, and the
// address of the chosen branch. Each choice is reported through a callback; a pick also reports
// the levels below it as cleared, with an empty entry.
class EKycChooseBranch : public QWidget {
    Q_OBJECT
public:
    using OnSelected = std::function<void(const EKycSearchableListModel&)>;

    struct Options {
        QList<ProvinceInfos> provinceList;
        // Read once, when the chooser is made; "" for none.
        QString initialProvinceCode;
        QString initialDistrictCode;
        QString initialBranchCode;
        OnSelected onProvinceSelected;
        OnSelected onDistrictSelected;
        OnSelected onBranchSelected;
    };

    explicit EKycChooseBranch(Options options, QWidget* parent = nullptr);

    // Outlines, while `mark` holds, every box still without a choice.
    void markMissing(bool mark);
    // The first box outlined, none when none is.
    EKycChooseBox* firstFault() const;

    EKycChooseBox* provinceBox() const;
    EKycChooseBox* districtBox() const;
    EKycChooseBox* branchBox() const;
    // "" until a branch is chosen.
    const QString& branchAddressText() const { return branchAddressText_; }

private:
    void layOut();
    // Shows the address of the branch the boxes hold, none while no branch is chosen.
    void showBranchAddress();

    Options options_;
    QString branchAddressText_;

    EKycChooseLevels* levels_ = nullptr;
    QWidget* address_ = nullptr;
    EKycMediumText* addressText_ = nullptr;
};

}  // namespace ekyc
