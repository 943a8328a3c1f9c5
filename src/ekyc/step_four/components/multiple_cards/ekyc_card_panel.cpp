/*
 * Holds card content 18 points in from its edges. The paint draws a rounded fill inset by 2
 * points, inside a dashed outline along the widget's edge.
 */
#include "ekyc/step_four/components/multiple_cards/ekyc_card_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ekyc {

namespace {
constexpr int kOutlineGap = 2;
constexpr int kRadius = 12;
}  // namespace

EKycCardPanel::EKycCardPanel(QWidget* parent) : QWidget(parent), content_(new QVBoxLayout(this)) {
    const int inset = kOutlineGap + 16;
    content_->setContentsMargins(inset, inset, inset, inset);
    content_->setSpacing(0);
}

void EKycCardPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box =
        QRectF(rect()).adjusted(kOutlineGap, kOutlineGap, -kOutlineGap, -kOutlineGap);
    QPainterPath fill;
    fill.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(fill, QColor::fromRgba(0x66D4D4D4));

    QPen outline(QColor::fromRgba(0xFFD4D4D4), 1);
    outline.setCapStyle(Qt::FlatCap);
    // With a 1-point pen this gives 3-point dashes and 1-point gaps; the flat cap keeps each dash
    // from growing past its length.
    outline.setDashPattern({3, 1});
    painter.setPen(outline);
    // The outline's radius is the fill's radius plus the gap, so the two curves stay 2 points
    // apart all the way round.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius + kOutlineGap,
                            kRadius + kOutlineGap);
}

}  // namespace ekyc
