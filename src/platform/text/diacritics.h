#pragma once

#include <QString>

namespace platform {

// Vietnamese text without its diacritics, for searches typed without accents.
class Diacritics {
public:
    // Each accented letter becomes its base letter ("ế" -> "e", "ư" -> "u", "đ" -> "d"),
    // letter case kept; everything else is left as it is.
    static QString remove(const QString& text);
};

}  // namespace platform
