#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace ekyc {

// What a log line may show of the value under a key: a key not known to carry nothing personal
// hides its value, and a known key's value prints only when it looks like what the key holds.
class LogValueRule {
public:
    enum class Kind {
        Hide,        // anything personal or secret, and every key not known
        Code,        // a short code: letters, digits and a few signs
        Identifier,  // a request, transaction, catalogue or branch id, digits as they come
        Amount,      // a number
        Flag,        // true or false
        FreeText,    // words kept, long digit runs and e-mail addresses masked
        CardNumber,
        LastThree,
        Picture,
    };

    static constexpr int kShortestDigitRun = 6;

    static Kind forKey(QString key);
    // What a value other than free text prints as; nothing when it may print as it stands.
    static std::optional<QString> replacement(Kind rule, QStringView value);
    static bool isScalar(QStringView written);
    static bool isAsciiDigit(QChar c);
    static bool isAsciiLetterOrDigit(QChar c);
    static const QString& hidden();
};

}  // namespace ekyc
