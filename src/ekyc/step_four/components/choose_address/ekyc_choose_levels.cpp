/*
 * Holds the three levels of a chooser and walks the catalogue to fill them; each level has a box,
 * a cached list of picker entries and a selected code. The constructor lays out the boxes and then
 * applies the initial codes. A tap opens that level's picker, building its entries from the
 * parent's choice when none are cached. A picked entry goes to choose, which clears the levels
 * below, lists the next level and reports to the callbacks.
 */
#include "ekyc/step_four/components/choose_address/ekyc_choose_levels.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_column.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "platform/async/unawaited.h"
#include "platform/ui/navigator.h"

namespace ekyc {

EKycChooseLevels::EKycChooseLevels(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    layOut();
    loadCity();
}

QList<EKycSearchableListModel> EKycChooseLevels::wardsOf(const DistrictsInfos& district) {
    QList<EKycSearchableListModel> wards;
    for (const WardsInfos& ward : district.wardsInfos) {
        wards << EKycSearchableListModel(ward.wardCode, ward.wardName);
    }
    return wards;
}

QList<EKycSearchableListModel> EKycChooseLevels::branchesOf(const DistrictsInfos& district) {
    QList<EKycSearchableListModel> branches;
    for (const BranchInfos& branch : district.branchInfos) {
        branches << EKycSearchableListModel(branch.branchCode, branch.branchName);
    }
    return branches;
}

void EKycChooseLevels::layOut() {
    for (int level = kProvince; level < kLevels; ++level) {
        // unawaited lets the tap handler return while the picker is open; open checks after the
        // wait that this widget still exists.
        boxes_[level] = new EKycChooseBox(EKycChooseAddress::kChoose, [this, level] {
            platform::unawaited(open(static_cast<Level>(level)));
        });
    }
    auto* column = EKycPageLayout::columnOf(this);
    EKycChooseColumn::addLevels(column, boxes_[kProvince], boxes_[kDistrict], options_.leafLabel,
                                boxes_[kLeaf], true);
}

void EKycChooseLevels::loadCity() {
    // A code matches only when it is non-empty, so an initial "" selects nothing at that level.
    const auto& [provinceCode, districtCode, leafCode] = options_.initialCodes;
    items_[kProvince].clear();
    // Lower levels are looked up in every province, whether or not the province matched.
    for (const ProvinceInfos& province : options_.provinceList) {
        if (!provinceCode.isEmpty() && province.provinceCode == provinceCode) {
            selected_[kProvince] = province.provinceCode;
            boxes_[kProvince]->setText(province.provinceName);
        }
        for (const DistrictsInfos& district : province.districtsInfos) {
            if (districtCode.isEmpty()) {
                break;
            }
            if (district.districtCode == districtCode) {
                selected_[kDistrict] = district.districtCode;
                boxes_[kDistrict]->setText(district.districtName);
            }
            if (leafCode.isEmpty()) {
                continue;
            }
            for (const EKycSearchableListModel& leaf : options_.leaves(district)) {
                if (leaf.itemCode == leafCode) {
                    selected_[kLeaf] = leaf.itemCode;
                    boxes_[kLeaf]->setText(leaf.itemName);
                }
            }
        }
        // Province entries are built here, once; lower levels are filled on demand in open or by
        // choose.
        items_[kProvince] << EKycSearchableListModel(province.provinceCode, province.provinceName);
    }
}

void EKycChooseLevels::markMissing(bool mark) {
    marking_ = mark;
    for (int level = kProvince; level < kLevels; ++level) {
        // A box is outlined only while marking is on and its level has no code. For example, with
        // a province and no district, the district and leaf boxes are outlined.
        boxes_[level]->setMarked(mark && selected_[level].isEmpty());
    }
}

EKycChooseBox* EKycChooseLevels::firstMarked() const {
    for (EKycChooseBox* box : boxes_) {
        if (box->isMarked()) {
            return box;
        }
    }
    return nullptr;
}

QList<EKycSearchableListModel> EKycChooseLevels::entriesBelow(Level parent) const {
    QList<EKycSearchableListModel> entries;
    for (const ProvinceInfos& province : options_.provinceList) {
        if (province.provinceCode != selected_[kProvince]) {
            continue;
        }
        for (const DistrictsInfos& district : province.districtsInfos) {
            // For a province parent, every district of the selected province is listed; otherwise
            // only the leaves of the selected district are. With no province selected the result
            // is empty.
            if (parent == kProvince) {
                entries << EKycSearchableListModel(district.districtCode, district.districtName);
            } else if (district.districtCode == selected_[kDistrict]) {
                entries << options_.leaves(district);
            }
        }
    }
    return entries;
}

QCoro::Task<> EKycChooseLevels::open(Level level) {
    // An empty list counts as not yet built, so it is rebuilt from the parent's choice; the
    // province list is never rebuilt.
    if (level != kProvince && items_[level].isEmpty()) {
        items_[level] = entriesBelow(static_cast<Level>(level - 1));
    }
    // The widget can be destroyed while the picker is open, so it is checked after the wait before
    // any member is touched.
    QPointer<EKycChooseLevels> self(this);
    const auto picked =
        co_await EKycSearchableList::pick(platform::Navigator::of(this), items_[level]);
    if (!self || !picked) {
        co_return;
    }
    choose(level, *picked);
}

void EKycChooseLevels::choose(Level level, const EKycSearchableListModel& entry) {
    selected_[level] = entry.itemCode;
    boxes_[level]->setText(entry.itemName);
    for (int lower = level + 1; lower < kLevels; ++lower) {
        selected_[lower].clear();
        boxes_[lower]->setText(EKycChooseAddress::kChoose);
        // Only the next level can be listed from the new choice; the one below it waits for its
        // own parent. For example, a province pick lists its districts and empties the leaf
        // entries.
        items_[lower] = lower == level + 1 ? entriesBelow(level) : QList<EKycSearchableListModel>();
    }
    // Reapplies the current marking, so the box just chosen loses its outline and the cleared
    // boxes gain one.
    markMissing(marking_);
    // A caller's rebuild may remove this chooser: the reports use copies.
    const auto onSelected = options_.onSelected;
    if (onSelected[level]) {
        onSelected[level](entry);
    }
    for (int lower = level + 1; lower < kLevels; ++lower) {
        if (onSelected[lower]) {
            onSelected[lower](EKycSearchableListModel());
        }
    }
}

}  // namespace ekyc
