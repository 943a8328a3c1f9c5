#pragma once

#include <QMetaType>
#include <QString>

namespace ekyc {

// One entry of a picker list: a province, district, ward or branch of the catalogue.
struct EKycSearchableListModel {
    QString itemCode;
    QString itemName;
    // itemName without its diacritics, made once, for searches typed without accents.
    QString itemSearchName;

    EKycSearchableListModel() = default;
    EKycSearchableListModel(QString code, QString name);
};

}  // namespace ekyc

Q_DECLARE_METATYPE(ekyc::EKycSearchableListModel)
