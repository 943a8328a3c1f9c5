#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <array>
#include <functional>

#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

namespace ekyc {

class EKycChooseBox;

// The three boxes of a chooser, one per level of the catalogue: the province, its district, and
// the district's wards or branches. A pick at one level clears every level below it and reports
// each of them cleared with an empty entry, so that a caller never keeps a lower level that
// belongs to another parent.
class EKycChooseLevels : public QWidget {
    Q_OBJECT
public:
    enum Level { kProvince, kDistrict, kLeaf };
    static constexpr int kLevels = 3;

    using OnSelected = std::function<void(const EKycSearchableListModel&)>;
    // The entries of the lowest level within one district.
    using Leaves = std::function<QList<EKycSearchableListModel>(const DistrictsInfos&)>;

    struct Options {
        QList<ProvinceInfos> provinceList;
        QString leafLabel;
        Leaves leaves;
        // Read once, when the boxes are made; "" for none.
        std::array<QString, kLevels> initialCodes;
        std::array<OnSelected, kLevels> onSelected;
    };

    explicit EKycChooseLevels(Options options, QWidget* parent = nullptr);

    // The lowest level of the address chooser and of the branch chooser.
    static QList<EKycSearchableListModel> wardsOf(const DistrictsInfos& district);
    static QList<EKycSearchableListModel> branchesOf(const DistrictsInfos& district);

    QCoro::Task<> open(Level level);

    EKycChooseBox* box(Level level) const { return boxes_[level]; }
    const QString& selectedCode(Level level) const { return selected_[level]; }
    // Outlines, while `mark` holds, every box still without a choice.
    void markMissing(bool mark);
    // The first box outlined, none when none is.
    EKycChooseBox* firstMarked() const;

private:
    void layOut();
    void loadCity();
    QList<EKycSearchableListModel> entriesBelow(Level parent) const;
    void choose(Level level, const EKycSearchableListModel& entry);

    Options options_;
    std::array<QList<EKycSearchableListModel>, kLevels> items_;
    std::array<QString, kLevels> selected_;
    std::array<EKycChooseBox*, kLevels> boxes_{};
    bool marking_ = false;
};

}  // namespace ekyc
