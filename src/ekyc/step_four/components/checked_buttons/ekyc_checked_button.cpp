/*
 * Draws one option button. A horizontal layout holds the tick picture and the wrapping name label.
 * paintEvent draws the rounded box, and a left-button release inside the box calls back with the
 * model. setSelected swaps the tick, the name colour and the box colours together.
 */
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {

// A minimum height only; a wrapped name can make the box taller.
constexpr int kBoxHeight = 48;
constexpr int kTick = 18;
// Every button except the last is wider than its box by this gap. The gap separates neighbours in
// a row with no layout spacing.
constexpr int kGapAfter = 20;

QColor unselectedBorder() {
    return QColor::fromRgba(0xFFDFE6E8);
}

}  // namespace

EKycCheckedButton::EKycCheckedButton(bool isLast, bool isSelected, EKycCheckedButtonModel model,
                                     std::function<void(const EKycCheckedButtonModel&)> onTap,
                                     QWidget* parent)
    : QWidget(parent),
      isLast_(isLast),
      model_(std::move(model)),
      onTap_(std::move(onTap)),
      tick_(new QLabel(this)),
      name_(new EKycTextLine(model_.name, EKycFonts::kMedium, 14, 400, EKycColors::dark(), this)) {
    tick_->setFixedSize(kTick, kTick);
    tick_->setScaledContents(true);
    auto* row = new QHBoxLayout(this);
    // The right margin covers the gap as well. Example: a button that is not last gets 14 + 20 =
    // 34, and the last one gets 14.
    row->setContentsMargins(12, 14, 14 + (isLast_ ? 0 : kGapAfter), 13);
    row->setSpacing(8);
    row->addWidget(tick_);
    row->addWidget(name_);
    // Where the options do not fit side by side, their names take a second line and the boxes
    // grow taller, rather than running out of the screen.
    name_->setWordWrap(true);
    setMinimumHeight(kBoxHeight);
    setCursor(Qt::PointingHandCursor);
    // Seeds the opposite value so setSelected passes its early return and draws the first state.
    selected_ = !isSelected;
    setSelected(isSelected);
}

void EKycCheckedButton::setSelected(bool selected) {
    // Skipping an unchanged value avoids reloading the picture and repainting.
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    tick_->setPixmap(selected_ ? EKycAssets::pixmap(QStringLiteral("assets/images/ic_checked.png"))
                               : QPixmap());
    name_->setColour(selected_ ? EKycColors::green() : EKycColors::dark());
    update();
}

QRect EKycCheckedButton::boxRect() const {
    // Leaves out the trailing gap, so neither the painted box nor a tap covers it.
    return rect().adjusted(0, 0, isLast_ ? 0 : -kGapAfter, 0);
}

void EKycCheckedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected_ ? EKycColors::green() : unselectedBorder(), 1));
    painter.setBrush(selected_ ? QBrush(EKycColors::white()) : QBrush(Qt::transparent));
    // The half-pixel inset keeps the 1-pixel pen inside the widget, so its edges are not clipped.
    painter.drawRoundedRect(QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void EKycCheckedButton::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the box. A press that is dragged off, or a release in the gap,
    // does not call back.
    if (event->button() == Qt::LeftButton && boxRect().contains(event->position().toPoint()) &&
        onTap_) {
        onTap_(model_);
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace ekyc
