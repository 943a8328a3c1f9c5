#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

namespace ekyc {

class EKycChooseBox;
class EKycTextField;
class EKycTextLine;

// The address chooser: province, district and ward boxes, each opening a picker, and the detail
// address field. It shows its choices itself and reports each through a callback; the caller
// keeps them.
class EKycChooseAddress : public QWidget {
    Q_OBJECT
public:
    using OnSelected = std::function<void(const EKycSearchableListModel&)>;

    struct Options {
        QList<ProvinceInfos> provinceList;
        // Read once, when the chooser is made; "" for none.
        QString initialProvinceCode;
        QString initialDistrictCode;
        QString initialWardCode;
        QString detailAddress;
        bool showDetailError = false;
        OnSelected onProvinceSelected;
        OnSelected onDistrictSelected;
        OnSelected onWardSelected;
        std::function<void(const QString&)> onDetailChanged;
        std::function<void()> onDetailFocusLost;
    };

    static inline const QString kChoose = QStringLiteral("Chọn ...");
    static constexpr int kDetailMaxLength = 70;

    explicit EKycChooseAddress(Options options, QWidget* parent = nullptr);

    // What a rebuild of the caller hands in again.
    void setDetailAddress(const QString& text);
    void setShowDetailError(bool show);

    QCoro::Task<> openCityDialog();
    QCoro::Task<> openDistrictDialog();
    QCoro::Task<> openWardDialog();

    EKycChooseBox* provinceBox() const { return provinceBox_; }
    EKycChooseBox* districtBox() const { return districtBox_; }
    EKycChooseBox* wardBox() const { return wardBox_; }
    EKycTextField* detailField() const { return detail_; }
    bool showsDetailError() const;

private:
    void layOut();
    void loadCity();

    Options options_;
    QList<EKycSearchableListModel> provinceItems_;
    QList<EKycSearchableListModel> districtItems_;
    QList<EKycSearchableListModel> wardItems_;
    QString selectedProvinceCode_;
    QString selectedDistrictCode_;
    QString selectedWardCode_;

    EKycChooseBox* provinceBox_ = nullptr;
    EKycChooseBox* districtBox_ = nullptr;
    EKycChooseBox* wardBox_ = nullptr;
    EKycTextField* detail_ = nullptr;
    QWidget* errorGap_ = nullptr;
    EKycTextLine* error_ = nullptr;
};

}  // namespace ekyc
