/*
 * Two static helpers with no state: the width rule for both step-two tables, and a factory for
 * centred text lines.
 */
#include "ekyc/step_two/ekyc_step_two_table.h"

#include <QtGlobal>

#include "ekyc/components/ekyc_text_line.h"

namespace ekyc {

namespace {

constexpr int kScreenMargin = 36;

}  // namespace

int EKycStepTwoTable::width(QSize screen) {
    // qMax stops a screen narrower than the margin from giving a negative width: 390 gives 354,
    // and 30 gives 0.
    return qMax(0, screen.width() - kScreenMargin);
}

EKycTextLine* EKycStepTwoTable::centredText(const QString& text, const QString& family, int size,
                                            int weight, const QColor& colour) {
    auto* line = new EKycTextLine(text, family, size, weight, colour);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

}  // namespace ekyc
