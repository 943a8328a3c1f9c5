/*
 * Builds a picker entry whose accent-free search name is made from the member itemName, because
 * the parameter has already been moved from; this relies on itemName being declared before
 * itemSearchName.
 */
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list_model.h"

#include "platform/text/diacritics.h"

namespace ekyc {

EKycSearchableListModel::EKycSearchableListModel(QString code, QString name)
    : itemCode(std::move(code)),
      itemName(std::move(name)),
      itemSearchName(platform::Diacritics::remove(itemName)) {}

}  // namespace ekyc
