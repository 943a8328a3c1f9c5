// The log masker on arbitrary lines: it never crashes or hangs; a value under a key not known to
// be harmless never shows, however deep it stands, whatever JSON escaping wraps it, wherever the
// line is cut off and whatever garbage stands before it; a secret member shows nowhere in a
// broken line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ekyc/apis/log_masker.h"

using ekyc::LogMasker;

namespace {

const QString kMarker = QStringLiteral("PRIVATE");

// Keys whose values are hidden or partly hidden: unknown ones, secrets, names, numbers.
const char* const kHidingKeys[] = {"hometown", "identityNo", "otp",          "jwt",
                                   "fullName", "pid",        "phone",        "accountNumber",
                                   "data",     "x",          "croppedImage", "debitCardNumber",
                                   "OTP",      "\\u006ftp",  "note",         "m"};

// Members that may print in clear, with values that carry nothing.
const char* const kHarmlessMembers[] = {R"("status":"SUCCESS")",   R"("code":"LEAD-01")",
                                        R"("fee":1000000)",        R"("showData":true)",
                                        R"("message":"Xin chào")", R"("type":null)"};

class Document {
public:
    explicit Document(FuzzedDataProvider& in) : in_(in) {}

    QString object(int depth) {
        QString text = QStringLiteral("{");
        const int members = in_.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < members; ++i) {
            if (i > 0) {
                text += QLatin1Char(',');
            }
            if (in_.ConsumeBool()) {
                text += QString::fromUtf8(in_.PickValueInArray(kHarmlessMembers));
                continue;
            }
            text += QLatin1Char('"') + QString::fromLatin1(in_.PickValueInArray(kHidingKeys)) +
                    QStringLiteral("\":") + value(depth + 1);
        }
        return text + QLatin1Char('}');
    }

private:
    QString value(int depth) {
        switch (depth < 6 ? in_.ConsumeIntegralInRange(0, 2) : 0) {
            case 1:
                return object(depth);
            case 2:
                return list(depth);
            default:
                return QLatin1Char('"') + kMarker + QString::number(++markers_) +
                       QStringLiteral(" x\"");
        }
    }

    QString list(int depth) {
        QString text = QStringLiteral("[");
        const int items = in_.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < items; ++i) {
            text += (i > 0 ? QStringLiteral(",") : QString()) + value(depth + 1);
        }
        return text + QLatin1Char(']');
    }

    FuzzedDataProvider& in_;
    int markers_ = 0;
};

QString escapedJson(const QString& text) {
    QString json;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            json += QLatin1Char('\\');
        }
        json += c;
    }
    return json;
}

void valuesUnderHidingKeysNeverShow(FuzzedDataProvider& in) {
    const QString before = QString::fromStdString(in.ConsumeRandomLengthString(64));
    QString document = Document(in).object(0);
    // As the service's message may carry an escaped record, and that one another.
    for (int level = in.ConsumeIntegralInRange(0, 5); level > 0; --level) {
        document =
            QStringLiteral("{\"message\":\"") + escapedJson(document) + QStringLiteral("\"}");
    }
    document.truncate(in.ConsumeIntegralInRange<qsizetype>(0, document.size()));
    const QString after = QString::fromStdString(in.ConsumeRemainingBytesAsString());
    if (before.contains(kMarker) || after.contains(kMarker)) {
        return;
    }
    const QString masked = LogMasker::mask(before + document + after);
    if (masked.contains(kMarker)) {
        std::abort();
    }
}

void secretMembersNeverShow(const QString& line) {
    const QString secret = QStringLiteral("SECRETVALUE42");
    if (line.contains(secret)) {
        return;
    }
    for (const QString& member :
         {QStringLiteral(R"({"otp":")") + secret, QStringLiteral(R"({"data":{"jwt":")") + secret,
          QStringLiteral(R"({"jwt":[")") + secret + QStringLiteral(R"("])"),
          QStringLiteral(R"({"m":"{\"otp\":\")") + secret,
          QStringLiteral(R"({"message":"{\"otp\":\")") + secret,
          QStringLiteral(R"({"hometown":")") + secret}) {
        if (LogMasker::mask(member + line).contains(secret) ||
            LogMasker::mask(line + member + line).contains(secret)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LogMasker::mask(line + line, {QStringLiteral("kestal_partner_2024_secret")});
    secretMembersNeverShow(line);
    FuzzedDataProvider in(data, size);
    valuesUnderHidingKeysNeverShow(in);
    return 0;
}
