/*
 * Decides, per key, how much of a logged value may show, and builds its masked form. forKey maps a
 * lowercased key to a Kind through a fixed table and falls back to Hide. replacement then checks
 * the value's shape against that Kind. It returns nothing when the value may print unchanged;
 * otherwise it returns a partly starred number, a length note for a picture, or the shared mask.
 * The Masker calls forKey on each key it finds and replacement on each value that is not free
 * text.
 */
#include "ekyc/apis/log_value_rule.h"

#include <QHash>

#include "ekyc/apis/log_masker.h"

namespace ekyc {

namespace {

// A Code or Identifier longer than this many characters is hidden, even when every character is
// allowed.
constexpr int kLongestCode = 64;

bool allOf(QStringView text, bool (*accepted)(QChar)) {
    for (const QChar c : text) {
        if (!accepted(c)) {
            return false;
        }
    }
    return true;
}

// Any non-digit resets the count, so "12-345-678" has runs of 2, 3 and 3 and yields false.
bool hasDigitRun(QStringView text) {
    int run = 0;
    for (const QChar c : text) {
        run = LogValueRule::isAsciiDigit(c) ? run + 1 : 0;
        if (run >= LogValueRule::kShortestDigitRun) {
            return true;
        }
    }
    return false;
}

// The digit-run check hides long numbers under a code key: "KSS_01" prints, while "REF 123456" is
// hidden.
bool isCode(QStringView value) {
    static const QString signs = QStringLiteral("_.:/ -");
    return value.size() <= kLongestCode &&
           allOf(value,
                 [](QChar c) {
                     return LogValueRule::isAsciiLetterOrDigit(c) || signs.contains(c);
                 }) &&
           !hasDigitRun(value);
}

// Unlike a Code, there is no digit-run limit, so a long numeric id prints in full; spaces and
// slashes are refused.
bool isIdentifier(QStringView value) {
    static const QString signs = QStringLiteral("_.:-");
    return value.size() <= kLongestCode && allOf(value, [](QChar c) {
               return LogValueRule::isAsciiLetterOrDigit(c) || signs.contains(c);
           });
}

// A JSON number: an optional minus, digits, an optional fraction and exponent.
bool isNumber(QStringView value) {
    // Only a minus may lead: for "+5" the first digits() call sees '+', consumes nothing and
    // fails.
    qsizetype at = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < value.size() && LogValueRule::isAsciiDigit(value[at])) {
            ++at;
        }
        return at > from;
    };
    if (!digits()) {
        return false;
    }
    // The comma expression steps over the dot before digits are required, so "1." and "1.e5" fail
    // while "1.5" passes.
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
    // Leftover characters reject the value: "12px" stops after "12" with two characters unread.
    return at == value.size();
}

bool isFlag(QStringView value) {
    return value == QLatin1String("true") || value == QLatin1String("false");
}

bool isNumberish(QChar c) {
    return LogValueRule::isAsciiDigit(c) || c == QLatin1Char(' ') || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

// All but the first `head` and last `tail` characters starred; too short to keep any, hidden.
QString partlyHidden(QStringView value, int head, int tail) {
    // A letter or any other sign hides the whole value, as does a value no longer than the shown
    // parts: a 10-digit value under CardNumber (6 + 4) prints as the mask.
    if (!allOf(value, isNumberish) || value.size() <= head + tail) {
        return LogValueRule::hidden();
    }
    QString shown = value.left(head).toString();
    // Middle separators are starred too: "4111 1111 1111 1111" (19 characters) keeps "4111 1",
    // gets 9 stars and ends "1111".
    shown += QString(value.size() - head - tail, QLatin1Char('*'));
    shown += value.right(tail);
    return shown;
}

}  // namespace

// The key is lowercased before lookup, so "requestId" finds "requestid". Keys match whole, so
// "phoneNumber" is not in the table and its value is hidden.
LogValueRule::Kind LogValueRule::forKey(QString key) {
    static const QHash<QString, Kind> known{
        // the envelope, also inside the final record's data
        {"status", Kind::Code},
        {"code", Kind::Code},
        {"message", Kind::FreeText},
        {"path", Kind::FreeText},
        {"requestid", Kind::Identifier},
        // steps, types and states of the application
        {"channel", Kind::Code},
        {"laststep", Kind::Code},
        {"laststepcode", Kind::Code},
        {"laststepname", Kind::FreeText},
        {"type", Kind::Code},
        {"typenew", Kind::Code},
        {"isetb", Kind::Code},
        {"kycstatus", Kind::Code},
        {"kss1status", Kind::Code},
        {"kss2status", Kind::Code},
        {"castatus", Kind::Code},
        {"isqememailexist", Kind::Code},
        {"uses", Kind::Code},
        {"secretquestion", Kind::Code},
        {"registerfatcastatus", Kind::Code},
        {"updatecifstatus", Kind::Code},
        {"razstatus", Kind::Code},
        {"holdstatus", Kind::Code},
        {"razreason", Kind::FreeText},
        {"accountnumbertransactionid", Kind::Identifier},
        // the special-number search
        {"range", Kind::Code},
        {"vipcode", Kind::Code},
        {"feecurrency", Kind::Code},
        {"onlinefeeamount", Kind::Amount},
        {"offlinefeeamount", Kind::Amount},
        {"vatamount", Kind::Amount},
        {"fee", Kind::Amount},
        // flags
        {"showdata", Kind::Flag},
        {"isphone", Kind::Flag},
        {"isusecuraddress", Kind::Flag},
        {"isreceiveathome", Kind::Flag},
        {"isregistercard", Kind::Flag},
        {"isregistercardvirtual", Kind::Flag},
        {"iscanregistercardvirtual", Kind::Flag},
        {"isqemusernamelexist", Kind::Flag},
        // the card offer and the chosen card: the bank's own texts
        {"cardtype", Kind::Code},
        {"cardregister", Kind::Code},
        {"title", Kind::FreeText},
        {"subtitle", Kind::FreeText},
        {"subtitlenewcard", Kind::FreeText},
        {"subtitleinfocard", Kind::FreeText},
        {"descriptioninfocard", Kind::FreeText},
        {"description", Kind::FreeText},
        {"content", Kind::FreeText},
        {"urlimg", Kind::FreeText},
        {"instructionlink", Kind::FreeText},
        {"cardname", Kind::FreeText},
        {"daocode", Kind::FreeText},
        // the catalogue's and the bank branches' codes; the person's own address codes are not
        // among them, they tell where the person lives
        {"provincecode", Kind::Identifier},
        {"provincetype", Kind::Code},
        {"districtcode", Kind::Identifier},
        {"districttype", Kind::Code},
        {"wardcode", Kind::Identifier},
        {"wardtype", Kind::Code},
        {"wardid", Kind::Identifier},
        {"branchcode", Kind::Identifier},
        {"branchtype", Kind::Code},
        {"receivecardbranchcode", Kind::Identifier},
        {"receivecardbranchprovincecode", Kind::Identifier},
        {"receivecardbranchdistrictcode", Kind::Identifier},
        // numbers of the person, partly shown
        {"debitcardnumber", Kind::CardNumber},
        {"pid", Kind::LastThree},
        {"cif", Kind::LastThree},
        {"companycif", Kind::LastThree},
        {"phone", Kind::LastThree},
        {"phoneinput", Kind::LastThree},
        {"phonedb", Kind::LastThree},
        {"phonet24", Kind::LastThree},
        {"accountnumber", Kind::LastThree},
        {"account", Kind::LastThree},
        {"van", Kind::LastThree},
        {"croppedimage", Kind::Picture},
    };
    return known.value(std::move(key).toLower(), Kind::Hide);
}

// Built once from LogMasker::kMask and returned by reference, so all callers share one string.
const QString& LogValueRule::hidden() {
    static const QString mask = QString::fromLatin1(LogMasker::kMask);
    return mask;
}

bool LogValueRule::isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool LogValueRule::isAsciiLetterOrDigit(QChar c) {
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The Masker uses this outside JSON to decide whether a bare word after a key is that key's value.
bool LogValueRule::isScalar(QStringView written) {
    return isNumber(written) || isFlag(written);
}

// When a string is returned, the caller writes it in quotes in place of the value.
std::optional<QString> LogValueRule::replacement(Kind rule, QStringView value) {
    switch (rule) {
        case Kind::Code:
            return isCode(value) ? std::nullopt : std::optional(hidden());
        case Kind::Identifier:
            return isIdentifier(value) ? std::nullopt : std::optional(hidden());
        case Kind::Amount:
            return isNumber(value) ? std::nullopt : std::optional(hidden());
        case Kind::Flag:
            return isFlag(value) ? std::nullopt : std::optional(hidden());
        case Kind::CardNumber:
            return partlyHidden(value, 6, 4);
        case Kind::LastThree:
            return partlyHidden(value, 0, 3);
        // The count is value.size(), so a 12000-character image string prints as "<12000 bytes>".
        case Kind::Picture:
            return QStringLiteral("<%1 bytes>").arg(value.size());
        // The Masker handles FreeText before calling here, so only Hide in practice ends at the
        // final return and prints as the mask.
        case Kind::Hide:
        case Kind::FreeText:
            break;
    }
    return hidden();
}

}  // namespace ekyc
