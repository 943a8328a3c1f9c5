#include "platform/text/diacritics.h"

namespace platform {

QString Diacritics::remove(const QString& text) {
    // Decomposed, every accent and the horn of "ơ" and "ư" is a mark of its own; "đ" is a letter
    // of its own and needs mapping.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        if (c == QChar(0x0111)) {
            plain += QLatin1Char('d');
        } else if (c == QChar(0x0110)) {
            plain += QLatin1Char('D');
        } else {
            plain += c;
        }
    }
    return plain.normalized(QString::NormalizationForm_C);
}

}  // namespace platform
