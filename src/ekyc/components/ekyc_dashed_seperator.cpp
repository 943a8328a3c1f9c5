/*
 * Lays out and paints a one-pixel dashed rule. dashCount and dashPositions are pure functions of a
 * width, and paintEvent fills one dash at each position they give.
 */
#include "ekyc/components/ekyc_dashed_seperator.h"

#include <QPainter>

#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

namespace {
constexpr int kDashWidth = 5;
}

EKycDashedSeperator::EKycDashedSeperator(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

// Negative widths count as zero. For example, a width of 35 gives 3 dashes.
int EKycDashedSeperator::dashCount(int width) {
    return qMax(0, width) / (2 * kDashWidth);
}

QList<int> EKycDashedSeperator::dashPositions(int width) {
    const int count = dashCount(width);
    QList<int> positions;
    if (count == 1) {
        positions << 0;
        return positions;
    }
    // Free space shared evenly between the dashes: first at the start, last at the end.
    const double step = double(width - kDashWidth) / qMax(1, count - 1);
    for (int i = 0; i < count; ++i) {
        positions << qRound(i * step);
    }
    return positions;
}

QSize EKycDashedSeperator::sizeHint() const {
    return QSize(2 * kDashWidth, 1);
}

void EKycDashedSeperator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int x : dashPositions(width())) {
        painter.fillRect(QRect(x, 0, kDashWidth, 1), EKycColors::dash());
    }
}

}  // namespace ekyc
