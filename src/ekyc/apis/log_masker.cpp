#include "ekyc/apis/log_masker.h"

#include <QRegularExpression>

namespace ekyc {

namespace {

// "key": followed by a JSON string or a bare scalar (a number or a boolean).
const QRegularExpression& secretMembers() {
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(("(?:otp|jwt|sessionToConfirmed|sessionId|answerQuestion|)re"
            R"re(partnerCode|Authorization)"\s*:\s*)(?:"(?:[^"\\]|\\.)*"|[-+0-9.eE]+|true|false))re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& bearerTokens() {
    static const QRegularExpression pattern(QStringLiteral(R"re(\b(Bearer\s+)[^\s",;]+)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& tokenQueryValues() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re(([?&](?:token|jwt|access_token)=)[^&#\s"]*)re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

}  // namespace

QString LogMasker::mask(const QString& line, const QStringList& secrets) {
    const QString hidden = QString::fromLatin1(kMask);
    QString masked = line;
    for (const QString& secret : secrets) {
        if (secret.size() >= kMinimumSecretLength) {
            masked.replace(secret, hidden);
        }
    }
    masked.replace(secretMembers(), QStringLiteral("\\1\"") + hidden + QStringLiteral("\""));
    masked.replace(bearerTokens(), QStringLiteral("\\1") + hidden);
    masked.replace(tokenQueryValues(), QStringLiteral("\\1") + hidden);
    return masked;
}

}  // namespace ekyc
