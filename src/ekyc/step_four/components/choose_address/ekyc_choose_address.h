#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

namespace ekyc {

class EKycChooseBox;
class EKycChooseLevels;
class EKycTextField;
class EKycTextLine;

// The address chooser: province, district and ward boxes, each opening a picker, and the detail
// address field. It shows its choices itself and reports each through a callback; the caller
// keeps them. A pick also reports the levels below it as cleared, with an empty entry.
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

    // Outlines, while `mark` holds, every box still without a choice.
    void markMissing(bool mark);
    // The first box outlined, else the detail field when its error shows; none when all is well.
    QWidget* firstFault() const;

    EKycChooseBox* provinceBox() const;
    EKycChooseBox* districtBox() const;
    EKycChooseBox* wardBox() const;
    EKycTextField* detailField() const { return detail_; }
    bool showsDetailError() const;

private:
    void layOut();

    Options options_;
    EKycChooseLevels* levels_ = nullptr;
    EKycTextField* detail_ = nullptr;
    QWidget* errorGap_ = nullptr;
    EKycTextLine* error_ = nullptr;
};

}  // namespace ekyc
