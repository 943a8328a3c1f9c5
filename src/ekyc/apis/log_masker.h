#pragma once

#include <QString>
#include <QStringList>

namespace ekyc {

// Hides secrets and personal data in a debug-log line; the bytes sent are never touched.
//
// JSON members are found by key (any letter case, \u escapes decoded), also in JSON that is
// itself escaped inside a string, and whatever their value: a string (closed or cut off), a
// number, a list or an object; a bare word after a key is no value and stays. Secrets ("otp",
// "jwt", "token", "accessToken", "sessionToConfirmed", "sessionId", "answerQuestion",
// "partnerCode", "Authorization"), names, birth dates, addresses, e-mail addresses, login names,
// gender, nationality and the card's issue and expiry dates and place print as "***"; card
// numbers keep their first 6 and last 4 digits, identity, customer, phone and account numbers
// their last 3; pictures print as their length. Outside JSON: bearer tokens, token query values
// of a URL, and every occurrence of the given secret values that are long enough to be secrets
// rather than common words.
class LogMasker {
public:
    static constexpr const char* kMask = "***";
    static constexpr int kMinimumSecretLength = 8;

    static QString mask(const QString& line, const QStringList& secrets = {});
};

}  // namespace ekyc
