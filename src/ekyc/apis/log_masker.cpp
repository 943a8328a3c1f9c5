#include "ekyc/apis/log_masker.h"

#include <QHash>
#include <optional>
#include <vector>

namespace ekyc {

namespace {

enum class Rule {
    Hide,        // anything personal or secret, and every key not known below
    Code,        // a short code: letters, digits and a few signs
    Identifier,  // a request, transaction, catalogue or branch id, digits as they come
    Amount,      // a number
    Flag,        // true or false
    FreeText,    // words kept, long digit runs and e-mail addresses masked
    CardNumber,
    LastThree,
    Picture,
};

Rule ruleFor(QString key) {
    static const QHash<QString, Rule> known{
        // the envelope, also inside the final record's data
        {"status", Rule::Code},
        {"code", Rule::Code},
        {"message", Rule::FreeText},
        {"path", Rule::FreeText},
        {"requestid", Rule::Identifier},
        // steps, types and states of the application
        {"channel", Rule::Code},
        {"laststep", Rule::Code},
        {"laststepcode", Rule::Code},
        {"laststepname", Rule::FreeText},
        {"type", Rule::Code},
        {"typenew", Rule::Code},
        {"isetb", Rule::Code},
        {"kycstatus", Rule::Code},
        {"kss1status", Rule::Code},
        {"kss2status", Rule::Code},
        {"castatus", Rule::Code},
        {"isqememailexist", Rule::Code},
        {"uses", Rule::Code},
        {"secretquestion", Rule::Code},
        {"registerfatcastatus", Rule::Code},
        {"updatecifstatus", Rule::Code},
        {"razstatus", Rule::Code},
        {"holdstatus", Rule::Code},
        {"razreason", Rule::FreeText},
        {"accountnumbertransactionid", Rule::Identifier},
        // the special-number search
        {"range", Rule::Code},
        {"vipcode", Rule::Code},
        {"feecurrency", Rule::Code},
        {"onlinefeeamount", Rule::Amount},
        {"offlinefeeamount", Rule::Amount},
        {"vatamount", Rule::Amount},
        {"fee", Rule::Amount},
        // flags
        {"showdata", Rule::Flag},
        {"isphone", Rule::Flag},
        {"isusecuraddress", Rule::Flag},
        {"isreceiveathome", Rule::Flag},
        {"isregistercard", Rule::Flag},
        {"isregistercardvirtual", Rule::Flag},
        {"iscanregistercardvirtual", Rule::Flag},
        {"isqemusernamelexist", Rule::Flag},
        // the card offer and the chosen card: the bank's own texts
        {"cardtype", Rule::Code},
        {"cardregister", Rule::Code},
        {"title", Rule::FreeText},
        {"subtitle", Rule::FreeText},
        {"subtitlenewcard", Rule::FreeText},
        {"subtitleinfocard", Rule::FreeText},
        {"descriptioninfocard", Rule::FreeText},
        {"description", Rule::FreeText},
        {"content", Rule::FreeText},
        {"urlimg", Rule::FreeText},
        {"instructionlink", Rule::FreeText},
        {"cardname", Rule::FreeText},
        {"daocode", Rule::FreeText},
        // the catalogue's and the bank branches' codes; the person's own address codes are not
        // among them, they tell where the person lives
        {"provincecode", Rule::Identifier},
        {"provincetype", Rule::Code},
        {"districtcode", Rule::Identifier},
        {"districttype", Rule::Code},
        {"wardcode", Rule::Identifier},
        {"wardtype", Rule::Code},
        {"wardid", Rule::Identifier},
        {"branchcode", Rule::Identifier},
        {"branchtype", Rule::Code},
        {"receivecardbranchcode", Rule::Identifier},
        {"receivecardbranchprovincecode", Rule::Identifier},
        {"receivecardbranchdistrictcode", Rule::Identifier},
        // numbers of the person, partly shown
        {"debitcardnumber", Rule::CardNumber},
        {"pid", Rule::LastThree},
        {"cif", Rule::LastThree},
        {"companycif", Rule::LastThree},
        {"phone", Rule::LastThree},
        {"phoneinput", Rule::LastThree},
        {"phonedb", Rule::LastThree},
        {"phonet24", Rule::LastThree},
        {"accountnumber", Rule::LastThree},
        {"account", Rule::LastThree},
        {"van", Rule::LastThree},
        {"croppedimage", Rule::Picture},
    };
    return known.value(std::move(key).toLower(), Rule::Hide);
}

constexpr int kLongestCode = 64;
constexpr int kShortestDigitRun = 6;
// JSON escaped inside free text is masked as JSON this many levels deep; deeper it is hidden.
constexpr int kDeepestNesting = 4;

const QString& hidden() {
    static const QString mask = QString::fromLatin1(LogMasker::kMask);
    return mask;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetterOrDigit(QChar c) {
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool allOf(QStringView text, bool (*accepted)(QChar)) {
    for (const QChar c : text) {
        if (!accepted(c)) {
            return false;
        }
    }
    return true;
}

bool hasDigitRun(QStringView text) {
    int run = 0;
    for (const QChar c : text) {
        run = isAsciiDigit(c) ? run + 1 : 0;
        if (run >= kShortestDigitRun) {
            return true;
        }
    }
    return false;
}

bool isCode(QStringView value) {
    static const QString signs = QStringLiteral("_.:/ -");
    return value.size() <= kLongestCode &&
           allOf(value, [](QChar c) { return isAsciiLetterOrDigit(c) || signs.contains(c); }) &&
           !hasDigitRun(value);
}

bool isIdentifier(QStringView value) {
    static const QString signs = QStringLiteral("_.:-");
    return value.size() <= kLongestCode &&
           allOf(value, [](QChar c) { return isAsciiLetterOrDigit(c) || signs.contains(c); });
}

// A JSON number: an optional minus, digits, an optional fraction and exponent.
bool isNumber(QStringView value) {
    qsizetype at = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < value.size() && isAsciiDigit(value[at])) {
            ++at;
        }
        return at > from;
    };
    if (!digits()) {
        return false;
    }
    if (at < value.size() && value[at] == QLatin1Char('.') && (++at, !digits())) {
        return false;
    }
    if (at < value.size() && (value[at] == QLatin1Char('e') || value[at] == QLatin1Char('E'))) {
        ++at;
        if (at < value.size() && (value[at] == QLatin1Char('+') || value[at] == QLatin1Char('-'))) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    return at == value.size();
}

bool isFlag(QStringView value) {
    return value == QLatin1String("true") || value == QLatin1String("false");
}

bool isScalar(QStringView written) {
    return isNumber(written) || isFlag(written);
}

bool isNumberish(QChar c) {
    return isAsciiDigit(c) || c == QLatin1Char(' ') || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

// All but the first `head` and last `tail` characters starred; too short to keep any, hidden.
QString partlyHidden(QStringView value, int head, int tail) {
    if (!allOf(value, isNumberish) || value.size() <= head + tail) {
        return hidden();
    }
    QString shown = value.left(head).toString();
    shown += QString(value.size() - head - tail, QLatin1Char('*'));
    shown += value.right(tail);
    return shown;
}

// What a value other than free text prints as; nothing when it may print as it stands.
std::optional<QString> replacement(Rule rule, QStringView value) {
    switch (rule) {
        case Rule::Code:
            return isCode(value) ? std::nullopt : std::optional(hidden());
        case Rule::Identifier:
            return isIdentifier(value) ? std::nullopt : std::optional(hidden());
        case Rule::Amount:
            return isNumber(value) ? std::nullopt : std::optional(hidden());
        case Rule::Flag:
            return isFlag(value) ? std::nullopt : std::optional(hidden());
        case Rule::CardNumber:
            return partlyHidden(value, 6, 4);
        case Rule::LastThree:
            return partlyHidden(value, 0, 3);
        case Rule::Picture:
            return QStringLiteral("<%1 bytes>").arg(value.size());
        case Rule::Hide:
        case Rule::FreeText:
            break;
    }
    return hidden();
}

bool isEmailLocal(QChar c) {
    static const QString signs = QStringLiteral("._%+-");
    return isAsciiLetterOrDigit(c) || signs.contains(c);
}

bool isEmailDomain(QChar c) {
    return isAsciiLetterOrDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

struct Span {
    qsizetype from;
    qsizetype to;
};

// The e-mail addresses of a text, "@" also written "%40" as in a URL. The local part of each is
// looked for back to the previous "@" only, so the search stays linear.
std::vector<Span> emailAddresses(QStringView text) {
    std::vector<Span> found;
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
        while (to > at + sign && !isAsciiLetterOrDigit(text[to - 1])) {
            --to;
        }
        const QStringView domain = text.mid(at + sign, to - at - sign);
        if (from < at && domain.indexOf(QLatin1Char('.')) > 0) {
            found.push_back({from, to});
        }
        floor = std::max(to, at + sign);
        at = floor - 1;
    }
    return found;
}

bool startsWithWord(QStringView text, qsizetype at, QLatin1String word) {
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Free text keeps its words; long digit runs, e-mail addresses and tokens go.
class FreeText {
public:
    explicit FreeText(QStringView text) : text_(text), emails_(emailAddresses(text)) {}

    void appendTo(QString& out) {
        qsizetype copied = 0;
        std::size_t email = 0;
        for (qsizetype at = 0; at < text_.size();) {
            while (email < emails_.size() && emails_[email].from < at) {
                ++email;
            }
            const qsizetype nextEmail = email < emails_.size() ? emails_[email].from : text_.size();
            std::optional<qsizetype> end;
            qsizetype maskFrom = at;
            if (nextEmail == at) {
                end = emails_[email].to;
            } else if (isAsciiDigit(text_[at])) {
                const qsizetype run = digitRunEnd(at, nextEmail);
                if (digits_ < kShortestDigitRun) {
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
            out += hidden();
            copied = at = *end;
        }
        out += text_.mid(copied);
    }

private:
    // Digits, perhaps in groups of two or more parted by one blank, dot, dash or slash, as phone
    // numbers, card numbers and dates are written (an address such as 127.0.0.1 is no such run).
    // Ends before `limit`, where an e-mail address begins.
    qsizetype digitRunEnd(qsizetype at, qsizetype limit) {
        static const QString parts = QStringLiteral(" .-/");
        digits_ = 0;
        while (at < limit && isAsciiDigit(text_[at])) {
            ++digits_;
            ++at;
            if (at + 2 < limit && parts.contains(text_[at]) && isAsciiDigit(text_[at + 1]) &&
                isAsciiDigit(text_[at + 2])) {
                ++at;
            }
        }
        return at;
    }

    // A bearer token, or the value of a token in a URL's query.
    std::optional<Span> tokenAt(qsizetype at) const {
        static const QString stops = QStringLiteral(" \t\r\n\",;\\&#");
        qsizetype from = -1;
        if (text_[at].toLower() == QLatin1Char('b') &&
            startsWithWord(text_, at, QLatin1String("bearer")) &&
            (at == 0 || !isAsciiLetterOrDigit(text_[at - 1])) && at + 6 < text_.size() &&
            text_[at + 6].isSpace()) {
            from = at + 6;
            while (from < text_.size() && text_[from].isSpace()) {
                ++from;
            }
        } else if (text_[at] == QLatin1Char('?') || text_[at] == QLatin1Char('&')) {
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
        return to > from ? std::optional<Span>({from, to}) : std::nullopt;
    }

    QStringView text_;
    std::vector<Span> emails_;
    int digits_ = 0;
};

// One level of JSON string escapes undone; an escape that is not one stays as it is.
QString unescaped(QStringView text) {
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
        if (meaning < 0) {
            plain += text[i];
            continue;
        }
        plain += meanings[meaning];
        ++i;
    }
    return plain;
}

QString escaped(QStringView text) {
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

bool isOpener(QChar c) {
    return c == QLatin1Char('{') || c == QLatin1Char('[');
}

bool isCloser(QChar c) {
    return c == QLatin1Char('}') || c == QLatin1Char(']');
}

// One pass over a line. A quote closed by another that a colon follows ends a key, whatever
// stood before it; the value after a key gets the key's rule; a list's items get the rule of the
// list's key; anything else inside JSON is hidden, and text outside it is free text.
class Masker {
public:
    Masker(QStringView line, int nesting) : line_(line), nesting_(nesting) {
        out_.reserve(line.size());
    }

    QString run() {
        while (at_ < line_.size()) {
            step(line_[at_]);
        }
        return out_;
    }

private:
    struct Frame {
        bool list;
        Rule items;
    };

    void step(QChar c) {
        if (c == QLatin1Char('"') && !isEscaped(at_)) {
            quote();
        } else if (isOpener(c)) {
            open(c);
        } else if (isCloser(c)) {
            close(c);
        } else if (c == QLatin1Char(',') || c == QLatin1Char(':')) {
            // A colon that follows no key inside JSON still announces a value: it is hidden.
            pending_.reset();
            if (c == QLatin1Char(':') && !frames_.empty()) {
                pending_ = Rule::Hide;
            }
            out_ += c;
            ++at_;
        } else if (c.isSpace()) {
            out_ += c;
            ++at_;
        } else if (frames_.empty()) {
            outsideJson();
        } else {
            bareValue();
        }
    }

    bool isEscaped(qsizetype quote) const {
        qsizetype run = 0;
        while (quote - 1 - run >= 0 && line_[quote - 1 - run] == QLatin1Char('\\')) {
            ++run;
        }
        return run % 2 == 1;
    }

    qsizetype closingQuote(qsizetype from) const {
        for (qsizetype at = line_.indexOf(QLatin1Char('"'), from); at >= 0;
             at = line_.indexOf(QLatin1Char('"'), at + 1)) {
            if (!isEscaped(at)) {
                return at;
            }
        }
        return line_.size();
    }

    // Where the colon after the quote at `quote` stands, when one follows it.
    std::optional<qsizetype> colonAfter(qsizetype quote) const {
        qsizetype at = quote + 1;
        while (at < line_.size() && line_[at].isSpace()) {
            ++at;
        }
        if (at < line_.size() && line_[at] == QLatin1Char(':')) {
            return at;
        }
        return std::nullopt;
    }

    bool opensKey(qsizetype quote) const {
        const qsizetype closing = closingQuote(quote + 1);
        return closing < line_.size() && colonAfter(closing);
    }

    Rule itemRule() const {
        if (frames_.empty()) {
            return Rule::FreeText;
        }
        return frames_.back().list ? frames_.back().items : Rule::Hide;
    }

    void quote() {
        const qsizetype closing = closingQuote(at_ + 1);
        // Where a value is due, and in a list, a quoted text is a value even when a colon follows.
        const bool inList = !frames_.empty() && frames_.back().list;
        if (!pending_ && !inList && closing < line_.size()) {
            if (const auto colon = colonAfter(closing)) {
                key(closing, *colon);
                return;
            }
        }
        const Rule rule = pending_.value_or(itemRule());
        pending_.reset();
        // In a broken line the closing quote may open a key: it is left for the key.
        const bool closed = closing < line_.size() && !opensKey(closing);
        text(rule, line_.mid(at_ + 1, closing - at_ - 1), closed);
        at_ = closed ? closing + 1 : closing;
    }

    void key(qsizetype closing, qsizetype colon) {
        const QStringView name = line_.mid(at_ + 1, closing - at_ - 1);
        out_ += QLatin1Char('"');
        FreeText(name).appendTo(out_);
        out_ += line_.mid(closing, colon + 1 - closing);
        pending_ = ruleFor(name.contains(QLatin1Char('\\')) ? unescaped(name) : name.toString());
        at_ = colon + 1;
    }

    void text(Rule rule, QStringView content, bool closed) {
        const QLatin1Char quote('"');
        if (rule == Rule::FreeText) {
            out_ += quote;
            out_ += nesting_ < kDeepestNesting
                        ? escaped(Masker(unescaped(content), nesting_ + 1).run())
                        : hidden();
        } else if (const auto masked = replacement(rule, content)) {
            out_ += quote + *masked + quote;
            return;
        } else {
            out_ += quote;
            out_ += content;
        }
        if (closed) {
            out_ += quote;
        }
    }

    // A list outside any JSON, such as an answer that is a bare list, holds values of no known
    // key: they are hidden, brackets in a message's words with them.
    void open(QChar c) {
        const Rule outer = frames_.empty() ? Rule::Hide : itemRule();
        frames_.push_back({c == QLatin1Char('['), pending_.value_or(outer)});
        pending_.reset();
        out_ += c;
        ++at_;
    }

    void close(QChar c) {
        if (!frames_.empty()) {
            frames_.pop_back();
        }
        pending_.reset();
        out_ += c;
        ++at_;
    }

    // A number, a word or a broken piece up to the next sign of JSON.
    qsizetype bareEnd(qsizetype from) const {
        static const QString stops = QStringLiteral(",:{}[]");
        qsizetype at = from;
        while (at < line_.size() && !line_[at].isSpace() && !stops.contains(line_[at]) &&
               !(line_[at] == QLatin1Char('"') && !isEscaped(at))) {
            ++at;
        }
        return at;
    }

    void bareValue() {
        const qsizetype end = bareEnd(at_);
        scalar(pending_.value_or(itemRule()), line_.mid(at_, end - at_));
        pending_.reset();
        at_ = end;
    }

    void scalar(Rule rule, QStringView written) {
        if (written == QLatin1String("null")) {
            out_ += written;
        } else if (rule == Rule::FreeText) {
            FreeText(written).appendTo(out_);
        } else if (const auto masked = replacement(rule, written)) {
            out_ += QLatin1Char('"') + *masked + QLatin1Char('"');
        } else {
            out_ += written;
        }
    }

    // Outside JSON a number after a key is its value; anything else is the line's own words, up
    // to the next quote or bracket.
    void outsideJson() {
        if (pending_) {
            const qsizetype end = bareEnd(at_);
            const QStringView written = line_.mid(at_, end - at_);
            if (isScalar(written) || written == QLatin1String("null")) {
                scalar(*pending_, written);
                pending_.reset();
                at_ = end;
                return;
            }
            pending_.reset();
        }
        qsizetype end = at_;
        while (end < line_.size() && !isOpener(line_[end]) &&
               !(line_[end] == QLatin1Char('"') && !isEscaped(end))) {
            ++end;
        }
        FreeText(line_.mid(at_, end - at_)).appendTo(out_);
        at_ = end;
    }

    QStringView line_;
    int nesting_;
    QString out_;
    qsizetype at_ = 0;
    std::vector<Frame> frames_;
    std::optional<Rule> pending_;  // a value is due, with its key's rule
};

}  // namespace

QString LogMasker::mask(const QString& line, const QStringList& secrets) {
    QString masked = line;
    for (const QString& secret : secrets) {
        if (secret.size() >= kMinimumSecretLength) {
            masked.replace(secret, hidden());
        }
    }
    return Masker(masked, 0).run();
}

}  // namespace ekyc
