#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace ekyc {

// Free text of a log line keeps its words; long digit runs, e-mail addresses and tokens go.
class LogFreeText {
public:
    explicit LogFreeText(QStringView text);

    void appendTo(QString& out);

    // One level of JSON string escapes undone; an escape that is not one stays as it is.
    static QString unescaped(QStringView text);
    static QString escaped(QStringView text);

private:
    struct Span {
        qsizetype from;
        qsizetype to;
    };

    static std::vector<Span> emailAddresses(QStringView text);
    qsizetype digitRunEnd(qsizetype at, qsizetype limit);
    std::optional<Span> tokenAt(qsizetype at) const;

    QStringView text_;
    std::vector<Span> emails_;
    int digits_ = 0;
};

}  // namespace ekyc
