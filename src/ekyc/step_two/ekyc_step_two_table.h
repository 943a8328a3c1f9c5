#pragma once

#include <QColor>
#include <QSize>
#include <QString>

namespace ekyc {

class EKycTextLine;

// What the two tables of step two share, the account list and the fee schedule, so that they
// look alike: their measures and the texts centred in their cells.
class EKycStepTwoTable {
public:
    static constexpr int kRadius = 16;
    static constexpr int kHeaderHeight = 46;
    static constexpr int kRowHeight = 73;

    // As wide as the screen less a margin.
    static int width(QSize screen);
    static EKycTextLine* centredText(const QString& text, const QString& family, int size,
                                     int weight, const QColor& colour);
};

}  // namespace ekyc
