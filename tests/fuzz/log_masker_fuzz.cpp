// The log masker on arbitrary lines: it never crashes or hangs, and a secret member is masked
// wherever it stands in a broken line, whatever comes before or after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ekyc/apis/log_masker.h"

using ekyc::LogMasker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LogMasker::mask(line + line, {QStringLiteral("kestal_partner_2024_secret")});

    const QString secret = QStringLiteral("SECRETVALUE42");
    if (line.contains(secret)) {
        return 0;
    }
    for (const QString& member :
         {QStringLiteral(R"({"otp":")") + secret, QStringLiteral(R"({"data":{"jwt":")") + secret,
          QStringLiteral(R"({"jwt":[")") + secret + QStringLiteral(R"("])"),
          QStringLiteral(R"({"m":"{\"otp\":\")") + secret}) {
        if (LogMasker::mask(member + line).contains(secret) ||
            LogMasker::mask(line + member + line).contains(secret)) {
            std::abort();
        }
    }
    return 0;
}
