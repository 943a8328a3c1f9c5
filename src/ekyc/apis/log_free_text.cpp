/*
 * Masks values in free log text: e-mail addresses (with "@" or "%40"), digit runs of at least
 * kShortestDigitRun digits, bearer tokens and token values in URL queries. Each one is replaced by
 * LogValueRule::hidden(). The constructor finds the e-mail spans once. appendTo then walks the
 * text left to right, copying clean stretches and writing the mask in place of each span.
 * digitRunEnd reports its digit count through digits_, which appendTo reads right after the call.
 */
#include "ekyc/apis/log_free_text.h"

#include "ekyc/apis/log_value_rule.h"

namespace ekyc {

namespace {

bool isEmailLocal(QChar c) {
    static const QString signs = QStringLiteral("._%+-");
    return LogValueRule::isAsciiLetterOrDigit(c) || signs.contains(c);
}

bool isEmailDomain(QChar c) {
    return LogValueRule::isAsciiLetterOrDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// A case-insensitive prefix test; a word running past the end of the text does not match.
bool startsWithWord(QStringView text, qsizetype at, QLatin1String word) {
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

}  // namespace

LogFreeText::LogFreeText(QStringView text) : text_(text), emails_(emailAddresses(text)) {}

// The e-mail addresses of a text, "@" also written "%40" as in a URL. The local part of each is
// looked for back to the previous "@" only, so the search stays linear.
std::vector<LogFreeText::Span> LogFreeText::emailAddresses(QStringView text) {
    std::vector<Span> found;
    // floor stops a local part from reaching back over an earlier match or domain, so each
    // character is scanned backwards at most once.
    qsizetype floor = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        qsizetype sign = 0;
        if (text[at] == QLatin1Char('@')) {
            sign = 1;
        } else if (text[at] == QLatin1Char('%') &&
                   text.mid(at, 3).compare(QLatin1String("%40"), Qt::CaseInsensitive) == 0) {
            sign = 3;
        } else {
            continue;
        }
        qsizetype from = at;
        while (from > floor && isEmailLocal(text[from - 1])) {
            --from;
        }
        qsizetype to = at + sign;
        while (to < text.size() && isEmailDomain(text[to])) {
            ++to;
        }
        while (to > at + sign && !LogValueRule::isAsciiLetterOrDigit(text[to - 1])) {
            --to;
        }
        const QStringView domain = text.mid(at + sign, to - at - sign);
        if (from < at && domain.indexOf(QLatin1Char('.')) > 0) {
            found.push_back({from, to});
        }
        floor = std::max(to, at + sign);
        // The search resumes after the domain, or just after the sign when there is none; the
        // minus one offsets the loop's increment.
        at = floor - 1;
    }
    return found;
}

void LogFreeText::appendTo(QString& out) {
    qsizetype copied = 0;
    std::size_t email = 0;
    for (qsizetype at = 0; at < text_.size();) {
        // Spans that start before the current position are skipped.
        while (email < emails_.size() && emails_[email].from < at) {
            ++email;
        }
        const qsizetype nextEmail = email < emails_.size() ? emails_[email].from : text_.size();
        std::optional<qsizetype> end;
        qsizetype maskFrom = at;
        if (nextEmail == at) {
            end = emails_[email].to;
        } else if (LogValueRule::isAsciiDigit(text_[at])) {
            const qsizetype run = digitRunEnd(at, nextEmail);
            if (digits_ < LogValueRule::kShortestDigitRun) {
                at = run;
                continue;
            }
            end = run;
        } else if (const auto token = tokenAt(at)) {
            maskFrom = token->from;
            end = token->to;
        }
        if (!end) {
            ++at;
            continue;
        }
        out += text_.mid(copied, maskFrom - copied);
        out += LogValueRule::hidden();
        copied = at = *end;
    }
    out += text_.mid(copied);
}

// Digits, perhaps in groups of two or more parted by one blank, dot, dash or slash, as phone
// numbers, card numbers and dates are written (an address such as 127.0.0.1 is no such run).
// Ends before `limit`, where an e-mail address begins.
qsizetype LogFreeText::digitRunEnd(qsizetype at, qsizetype limit) {
    static const QString parts = QStringLiteral(" .-/");
    // Only digits are counted, not separators. E.g. "0912 345 678" counts 10 digits and ends after
    // the final 8.
    digits_ = 0;
    while (at < limit && LogValueRule::isAsciiDigit(text_[at])) {
        ++digits_;
        ++at;
        if (at + 2 < limit && parts.contains(text_[at]) &&
            LogValueRule::isAsciiDigit(text_[at + 1]) &&
            LogValueRule::isAsciiDigit(text_[at + 2])) {
            ++at;
        }
    }
    return at;
}

// A bearer token, or the value of a token in a URL's query.
std::optional<LogFreeText::Span> LogFreeText::tokenAt(qsizetype at) const {
    // A token value ends at whitespace, a quote, a comma, a semicolon, a backslash, "&" or "#".
    static const QString stops = QStringLiteral(" \t\r\n\",;\\&#");
    qsizetype from = -1;
    // "bearer" must start a word and be followed by whitespace, which is then skipped; e.g.
    // "Bearer abc.def" yields the span of "abc.def".
    if (text_[at].toLower() == QLatin1Char('b') &&
        startsWithWord(text_, at, QLatin1String("bearer")) &&
        (at == 0 || !LogValueRule::isAsciiLetterOrDigit(text_[at - 1])) && at + 6 < text_.size() &&
        text_[at + 6].isSpace()) {
        from = at + 6;
        while (from < text_.size() && text_[from].isSpace()) {
            ++from;
        }
    } else if (text_[at] == QLatin1Char('?') || text_[at] == QLatin1Char('&')) {
        // E.g. "?jwt=abc&x=1" masks only "abc", because "&" stops the value.
        for (const QLatin1String name :
             {QLatin1String("token="), QLatin1String("jwt="), QLatin1String("access_token=")}) {
            if (startsWithWord(text_, at + 1, name)) {
                from = at + 1 + name.size();
            }
        }
    }
    if (from < 0) {
        return std::nullopt;
    }
    qsizetype to = from;
    while (to < text_.size() && !stops.contains(text_[to])) {
        ++to;
    }
    // An empty value gives no span, so "Bearer" followed directly by a stop character masks
    // nothing.
    return to > from ? std::optional<Span>({from, to}) : std::nullopt;
}

// Turns JSON string escapes back into the characters they stand for.
QString LogFreeText::unescaped(QStringView text) {
    static const QString escapes = QStringLiteral("\"\\/bfnrt");
    static const QString meanings = QStringLiteral("\"\\/\b\f\n\r\t");
    QString plain;
    plain.reserve(text.size());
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
        // An unknown escape such as \q keeps its backslash, and the following character is copied
        // on the next turn.
        if (meaning < 0) {
            plain += text[i];
            continue;
        }
        plain += meanings[meaning];
        ++i;
    }
    return plain;
}

QString LogFreeText::escaped(QStringView text) {
    QString json;
    json.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            json += QLatin1Char('\\');
            json += c;
        } else if (c == QLatin1Char('\n')) {
            json += QLatin1String("\\n");
        } else if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
    return json;
}

}  // namespace ekyc
