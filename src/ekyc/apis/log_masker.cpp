#include "ekyc/apis/log_masker.h"

#include <optional>
#include <vector>

#include "ekyc/apis/log_free_text.h"
#include "ekyc/apis/log_value_rule.h"

namespace ekyc {

namespace {

using Rule = LogValueRule::Kind;

// JSON escaped inside free text is masked as JSON this many levels deep; deeper it is hidden.
constexpr int kDeepestNesting = 4;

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
        LogFreeText(name).appendTo(out_);
        out_ += line_.mid(closing, colon + 1 - closing);
        pending_ = LogValueRule::forKey(
            name.contains(QLatin1Char('\\')) ? LogFreeText::unescaped(name) : name.toString());
        at_ = colon + 1;
    }

    void text(Rule rule, QStringView content, bool closed) {
        const QLatin1Char quote('"');
        if (rule == Rule::FreeText) {
            out_ += quote;
            out_ += nesting_ < kDeepestNesting
                        ? LogFreeText::escaped(
                              Masker(LogFreeText::unescaped(content), nesting_ + 1).run())
                        : LogValueRule::hidden();
        } else if (const auto masked = LogValueRule::replacement(rule, content)) {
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
            LogFreeText(written).appendTo(out_);
        } else if (const auto masked = LogValueRule::replacement(rule, written)) {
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
            if (LogValueRule::isScalar(written) || written == QLatin1String("null")) {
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
        LogFreeText(line_.mid(at_, end - at_)).appendTo(out_);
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
            masked.replace(secret, LogValueRule::hidden());
        }
    }
    return Masker(masked, 0).run();
}

}  // namespace ekyc
