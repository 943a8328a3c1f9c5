#include "ekyc/apis/log_masker.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace ekyc {

namespace {

enum class Rule { Hide, CardNumber, LastThree, Picture };

std::optional<Rule> ruleFor(const QString& key) {
    static const QHash<QString, Rule> rules{
        // secrets
        {"otp", Rule::Hide},
        {"jwt", Rule::Hide},
        {"token", Rule::Hide},
        {"accesstoken", Rule::Hide},
        {"sessiontoconfirmed", Rule::Hide},
        {"sessionid", Rule::Hide},
        {"answerquestion", Rule::Hide},
        {"partnercode", Rule::Hide},
        {"authorization", Rule::Hide},
        // names, birth dates, addresses
        {"name", Rule::Hide},
        {"fullname", Rule::Hide},
        {"nameincard", Rule::Hide},
        {"dob", Rule::Hide},
        {"address", Rule::Hide},
        {"home", Rule::Hide},
        {"currentaddress", Rule::Hide},
        {"residentialaddress", Rule::Hide},
        {"residentialstreet", Rule::Hide},
        {"receiveathomedetail", Rule::Hide},
        {"addressreceivecard", Rule::Hide},
        // e-mail, login names, gender, nationality; the card's issue and expiry dates and place
        {"email", Rule::Hide},
        {"emailregistertiv", Rule::Hide},
        {"usernameregistertiv", Rule::Hide},
        {"razusername", Rule::Hide},
        {"gender", Rule::Hide},
        {"sex", Rule::Hide},
        {"nationality", Rule::Hide},
        {"issuedate", Rule::Hide},
        {"issueloc", Rule::Hide},
        {"pidissuedate", Rule::Hide},
        {"pidissueloc", Rule::Hide},
        {"doe", Rule::Hide},
        // numbers
        {"debitcardnumber", Rule::CardNumber},
        {"pid", Rule::LastThree},
        {"cif", Rule::LastThree},
        {"phone", Rule::LastThree},
        {"phoneinput", Rule::LastThree},
        {"phonedb", Rule::LastThree},
        {"phonet24", Rule::LastThree},
        {"accountnumber", Rule::LastThree},
        {"van", Rule::LastThree},
        // pictures
        {"croppedimage", Rule::Picture},
    };
    const auto found = rules.constFind(key.toLower());
    if (found == rules.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

// A member key: a quote, the key, a quote and a colon. The backslashes right before the closing
// quote tell the level: none in plain JSON, one in JSON escaped inside a string, and so on. What
// stands before the opening quote does not matter, so a broken line cannot hide a key.
const QRegularExpression& memberKeys() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re("((?:[^"\\]|\\[^"])*?)(\\*)"\s*:\s*)re"));
    return pattern;
}

const QRegularExpression& bearerTokens() {
    static const QRegularExpression pattern(QStringLiteral(R"re(\b(Bearer\s+)[^\s",;\\]+)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& tokenQueryValues() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re(([?&](?:token|jwt|access_token)=)[^&#\s"]*)re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// One level of JSON string escapes undone; an escape that is not one stays as it is.
QString unescaped(const QString& text) {
    static const QString escapes = QStringLiteral("\"\\/bfnrt");
    static const QString meanings = QStringLiteral("\"\\/\b\f\n\r\t");
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const QChar next = text[i + 1];
        if (next == QLatin1Char('u') && i + 5 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                plain += QChar(code);
                i += 5;
                continue;
            }
        }
        const qsizetype meaning = escapes.indexOf(next);
        if (meaning < 0) {
            plain += text[i];
            continue;
        }
        plain += meanings[meaning];
        ++i;
    }
    return plain;
}

// A key as the reader of the JSON at that level sees it.
QString decodedKey(QString key, int level) {
    for (int i = 0; i <= level && key.contains(QLatin1Char('\\')); ++i) {
        key = unescaped(key);
    }
    return key;
}

int backslashesBefore(const QString& text, qsizetype at, qsizetype from) {
    int run = 0;
    while (at - 1 - run >= from && text[at - 1 - run] == QLatin1Char('\\')) {
        ++run;
    }
    return run;
}

// Whether the quote at `at` opens or closes a string of the given level. In plain JSON a quote
// after an even run of backslashes does (the pairs are escaped backslashes); one level deeper
// the quote's own run is exactly the level.
bool quoteOfLevel(const QString& text, qsizetype at, qsizetype from, int level) {
    const int run = backslashesBefore(text, at, from);
    return level == 0 ? run % 2 == 0 : run == level;
}

struct Value {
    enum Kind { Absent, Null, Text, Scalar, Container } kind = Absent;
    qsizetype end = 0;  // just past the value; the end of the line for one cut off
    QString content;    // a text's characters between its quotes, or the value as written
    int level = 0;      // the backslashes of a text's quotes; the key's for other values
    // Where the search for keys goes on. In a broken line a text may be a key itself, or its
    // closing quote open the next key, so the search goes on from its opening quote.
    qsizetype searchFrom = end;
};

Value readText(const QString& line, qsizetype from, int level) {
    for (qsizetype at = line.indexOf(QLatin1Char('"'), from); at >= 0;
         at = line.indexOf(QLatin1Char('"'), at + 1)) {
        if (quoteOfLevel(line, at, from, level)) {
            return {Value::Text, at + 1, line.mid(from, at - level - from), level, from - 1};
        }
    }
    return {Value::Text, line.size(), line.mid(from), level, from - 1};
}

Value readContainer(const QString& line, qsizetype from, int level) {
    int depth = 0;
    bool inText = false;
    for (qsizetype i = from; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"') && quoteOfLevel(line, i, from, level)) {
            inText = !inText;
        } else if (inText) {
            continue;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if ((c == QLatin1Char(']') || c == QLatin1Char('}')) && --depth == 0) {
            return {Value::Container, i + 1, line.mid(from, i + 1 - from), level};
        }
    }
    return {Value::Container, line.size(), line.mid(from), level};
}

// The backslashes and the quote that open a text value, whatever the key's level: their number.
std::optional<int> textOpening(const QString& line, qsizetype at) {
    qsizetype quote = at;
    while (quote < line.size() && line[quote] == QLatin1Char('\\')) {
        ++quote;
    }
    if (quote == line.size() || line[quote] != QLatin1Char('"')) {
        return std::nullopt;
    }
    return int(quote - at);
}

// A number (digits, sign, fraction, exponent) or a boolean, as written, perhaps cut off.
bool isJsonScalar(const QString& written) {
    static const QRegularExpression scalar(
        QStringLiteral(R"re(^(?:-?[0-9][0-9.eE+-]*|-|true|false)$)re"));
    return scalar.match(written).hasMatch();
}

Value readValue(const QString& line, qsizetype at, int keyLevel) {
    if (const std::optional<int> level = textOpening(line, at)) {
        return readText(line, at + *level + 1, *level);
    }
    if (at < line.size() && (line[at] == QLatin1Char('[') || line[at] == QLatin1Char('{'))) {
        return readContainer(line, at, keyLevel);
    }
    if (QStringView(line).mid(at, 4) == QLatin1String("null")) {
        return {Value::Null, at + 4, {}, keyLevel};
    }
    qsizetype end = at;
    static const QString stops = QStringLiteral(",}]\"\\");
    while (end < line.size() && !line[end].isSpace() && !stops.contains(line[end])) {
        ++end;
    }
    const QString written = line.mid(at, end - at);
    // A bare word is no JSON value but the text around a quoted key, such as an error's own words.
    if (!isJsonScalar(written)) {
        return {Value::Absent, end, {}, keyLevel};
    }
    return {Value::Scalar, end, written, keyLevel};
}

// The value with all but its first `head` and last `tail` characters starred; too short to
// keep any, wholly hidden.
QString partlyHidden(const QString& value, int head, int tail) {
    if (value.size() <= head + tail) {
        return QString::fromLatin1(LogMasker::kMask);
    }
    return value.left(head) + QString(value.size() - head - tail, QLatin1Char('*')) +
           value.right(tail);
}

QString replacement(Rule rule, const Value& value) {
    if (rule == Rule::Picture) {
        return QStringLiteral("<%1 bytes>").arg(value.content.size());
    }
    if (value.kind == Value::Container || rule == Rule::Hide) {
        return QString::fromLatin1(LogMasker::kMask);
    }
    return rule == Rule::CardNumber ? partlyHidden(value.content, 6, 4)
                                    : partlyHidden(value.content, 0, 3);
}

QString maskMembers(const QString& line) {
    QString masked;
    qsizetype copied = 0;
    qsizetype offset = 0;
    for (;;) {
        const QRegularExpressionMatch key = memberKeys().match(line, offset);
        if (!key.hasMatch()) {
            break;
        }
        const int level = int(key.capturedLength(2));
        const std::optional<Rule> rule = ruleFor(decodedKey(key.captured(1), level));
        offset = key.capturedEnd(0);
        // A key wholly inside a value already masked is gone with it.
        if (!rule || offset <= copied) {
            continue;
        }
        const Value value = readValue(line, offset, level);
        if (value.kind == Value::Absent || value.kind == Value::Null) {
            continue;
        }
        const QString quote = QString(value.level, QLatin1Char('\\')) + QLatin1Char('"');
        masked += QStringView(line).mid(copied, offset - copied);
        masked += quote + replacement(*rule, value) + quote;
        copied = value.end;
        offset = value.searchFrom;
    }
    masked += QStringView(line).mid(copied);
    return masked;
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
    masked = maskMembers(masked);
    masked.replace(bearerTokens(), QStringLiteral("\\1") + hidden);
    masked.replace(tokenQueryValues(), QStringLiteral("\\1") + hidden);
    return masked;
}

}  // namespace ekyc
