#pragma once

#include <QColor>

namespace ekyc {

// The colours the pages share.
struct EKycColors {
    static QColor green() { return QColor::fromRgba(0xFF00B74F); }
    static QColor grey() { return QColor::fromRgba(0xFFA7ADB2); }
    static QColor dark() { return QColor::fromRgba(0xFF2B343D); }
    static QColor mediumText() { return QColor::fromRgba(0xFF6D767E); }
    static QColor red() { return QColor::fromRgba(0xFFE10700); }
    static QColor fieldFill() { return QColor::fromRgba(0xFFE7E6E6); }
    static QColor buttonGrey() { return QColor::fromRgba(0xFFC4C4C4); }
    static QColor dash() { return QColor::fromRgba(0xFFDFE2E3); }
    // A pressed list row, a table's header and its every other row.
    static QColor paleGrey() { return QColor::fromRgba(0xFFF5F6F7); }
    static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor spinnerArc() { return QColor::fromRgba(0xFF939393); }
};

}  // namespace ekyc
