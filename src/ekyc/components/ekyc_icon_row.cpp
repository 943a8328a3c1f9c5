/*
 * Lays out a fixed-size, scaled picture and a stretching label in a margin-free row, and shows
 * look_.onIcon or look_.offIcon according to on_. A left-button release inside the row calls
 * onTap_; subclasses decide when setOn switches the icon.
 */
#include "ekyc/components/ekyc_icon_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

EKycIconRow::EKycIconRow(Look look, bool on, const QString& label, std::function<void()> onTap,
                         QWidget* parent)
    : QWidget(parent),
      look_(std::move(look)),
      picture_(new QLabel(this)),
      label_(new EKycMediumText(label, 14, 400, false, Qt::AlignLeft, this)),
      onTap_(std::move(onTap)) {
    picture_->setFixedSize(look_.picture, look_.picture);
    picture_->setScaledContents(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look_.spacing);
    row->addWidget(picture_);
    row->addWidget(label_, 1);
    setCursor(Qt::PointingHandCursor);
    // on_ is first set to the opposite of on so setOn's equality check cannot return early, and
    // the first pixmap is always loaded.
    on_ = !on;
    setOn(on);
}

void EKycIconRow::setLabel(const QString& label) {
    label_->setText(label);
}

void EKycIconRow::setOn(bool on) {
    if (on == on_) {
        return;
    }
    on_ = on;
    picture_->setPixmap(EKycAssets::pixmap(on_ ? look_.onIcon : look_.offIcon));
}

void EKycIconRow::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside rect(), so a press dragged off the row does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace ekyc
