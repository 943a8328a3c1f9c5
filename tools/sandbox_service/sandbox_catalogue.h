#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>
#include <optional>

// The fixed data the sandbox answers with: three provinces with their districts, wards and bank
// branches, and the two debit cards on offer with their pictures.
class SandboxCatalogue {
public:
    struct Branch {
        QString provinceName;
        QString provinceCode;
        QString districtName;
        QString districtCode;
        QString name;
        QString code;
        QString address;
    };

    // The "provinceInfos" list; branches hang under provinces and districts only when asked for.
    static nlohmann::ordered_json provinces(bool withBranches);
    static std::optional<Branch> branch(const QString& code);
    // The "cards" list.
    static nlohmann::ordered_json cards();
    static QString cardTitle(const QString& cardType);
    // The PNG of a card offer's picture, empty for an unknown name.
    static QByteArray cardPicture(const QString& fileName);
};
