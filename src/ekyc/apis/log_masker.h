#pragma once

#include <QString>
#include <QStringList>

namespace ekyc {

// Hides secrets in a debug-log line of the service client; the bytes sent are never touched.
// Masked: the values of the JSON keys "otp", "jwt", "sessionToConfirmed", "sessionId",
// "answerQuestion", "partnerCode" and "Authorization" (any letter case), bearer tokens, token query
// values of a URL, and every occurrence of the given secret values (the partner credential, the
// stored token) that are long enough to be secrets rather than common words.
class LogMasker {
public:
    static constexpr const char* kMask = "***";
    static constexpr int kMinimumSecretLength = 8;

    static QString mask(const QString& line, const QStringList& secrets = {});
};

}  // namespace ekyc
