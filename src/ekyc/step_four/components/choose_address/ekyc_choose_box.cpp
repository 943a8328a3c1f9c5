/*
 * Draws one level's box of a chooser and turns a completed left click on it into the callback it
 * was made with. The label and arrow sit in a row layout with 16-point side margins. The painter
 * only draws the rounded fill and, while the box is marked, a red outline, so setMarked just
 * stores the flag and asks for a repaint.
 */
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"

namespace ekyc {

namespace {
constexpr int kHeight = 48;
constexpr int kArrow = 14;
}  // namespace

EKycChooseBox::EKycChooseBox(const QString& text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      text_(new EKycMediumText(text, 14, 400, false, Qt::AlignLeft, this)),
      onTap_(std::move(onTap)) {
    auto* arrow = new QLabel(this);
    arrow->setPixmap(EKycAssets::pixmap(QStringLiteral("assets/images/ic_arrow_down.png")));
    arrow->setFixedSize(kArrow, kArrow);
    arrow->setScaledContents(true);
    // Long names take a second line rather than widening the box.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(0);
    row->addWidget(text_, 1);
    row->addWidget(arrow);
    // A name too long for two lines makes the box taller instead of being cut.
    setMinimumHeight(kHeight);
    if (onTap_) {
        setCursor(Qt::PointingHandCursor);
    }
}

QString EKycChooseBox::text() const {
    return text_->text();
}

void EKycChooseBox::setText(const QString& text) {
    text_->setText(text);
}

void EKycChooseBox::setMarked(bool marked) {
    if (marked_ == marked) {
        return;
    }
    marked_ = marked;
    update();
}

// The rectangle is pulled in by half a pixel so the 1-pixel outline falls on whole pixels inside
// the widget; the fill is drawn whether or not the box is marked.
void EKycChooseBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(marked_ ? QPen(EKycColors::red(), 1) : QPen(Qt::NoPen));
    painter.setBrush(EKycColors::fieldFill());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// Acting on release, and only inside the rect, lets a press that is dragged off the box cancel the
// tap.
void EKycChooseBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace ekyc
