#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

namespace ekyc {

class EKycChooseBox;
class EKycMediumText;

// The branch chooser: province, district and branch boxes, each opening a picker, and the
// address of the chosen branch. Each choice is reported through a callback.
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

    QCoro::Task<> openCityDialog();
    QCoro::Task<> openDistrictDialog();
    QCoro::Task<> openBranchDialog();

    EKycChooseBox* provinceBox() const { return provinceBox_; }
    EKycChooseBox* districtBox() const { return districtBox_; }
    EKycChooseBox* branchBox() const { return branchBox_; }
    // "" until a branch is chosen.
    const QString& branchAddressText() const { return branchAddressText_; }

private:
    void layOut();
    void loadCity();
    void setBranchAddressText(const QString& text);

    Options options_;
    QList<EKycSearchableListModel> provinceItems_;
    QList<EKycSearchableListModel> districtItems_;
    QList<EKycSearchableListModel> branchItems_;
    QString selectedProvinceCode_;
    QString selectedDistrictCode_;
    QString selectedBranchCode_;
    QString branchAddressText_;

    EKycChooseBox* provinceBox_ = nullptr;
    EKycChooseBox* districtBox_ = nullptr;
    EKycChooseBox* branchBox_ = nullptr;
    QWidget* address_ = nullptr;
    EKycMediumText* addressText_ = nullptr;
};

}  // namespace ekyc
