/*
 * Formats amounts by rounding to whole units, grouping the digits in the en_US style and swapping
 * the separators for blanks.
 */
#include "ekyc/utils/ekyc_money_format.h"

#include <QLocale>
#include <cmath>

namespace ekyc {

QString EKycMoneyFormat::oCcy(double amount) {
    static const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
    // "#,##0" keeps no decimals and rounds halves away from zero.
    QString text = usEnglish.toString(std::round(amount), 'f', 0);
    // 1234567.5 rounds to 1234568, reads "1,234,568" and becomes "1 234 568".
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    text.replace(QLatin1Char('.'), QLatin1Char(' '));
    return text;
}

std::optional<QString> EKycMoneyFormat::oCcy(const QString& amount) {
    bool ok = false;
    const double value = amount.toDouble(&ok);
    // Text that parses to infinity or NaN is refused, as is text that does not parse at all.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return oCcy(value);
}

}  // namespace ekyc
