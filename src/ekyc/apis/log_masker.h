#pragma once

#include <QString>
#include <QStringList>

namespace ekyc {

// Hides secrets and personal data in a debug-log line; the bytes sent are never touched.
//
// Masked by default: keys and the JSON structure stay, and a value prints in clear only under a
// key known to carry nothing personal (outcome, step, type, card and catalogue codes, request
// ids, amounts, flags) and only when it looks like such a value. Free text (the service's
// message, the card offer's texts, a URL, the words around a body) keeps its words but loses runs
// of six or more digits, e-mail addresses, bearer tokens and token query values; JSON escaped
// inside it is masked as JSON. Card numbers keep their first 6 and last 4 digits; identity,
// customer, phone and account numbers their last 3; pictures print as their length; every other
// value as "***". Given secret values long enough to be secrets are hidden wherever they stand.
// Keys are found whatever stands before them, so a broken line cannot hide one. The work grows
// with the line's length only.
class LogMasker {
public:
    static constexpr const char* kMask = "***";
    static constexpr int kMinimumSecretLength = 8;

    static QString mask(const QString& line, const QStringList& secrets = {});
};

}  // namespace ekyc
