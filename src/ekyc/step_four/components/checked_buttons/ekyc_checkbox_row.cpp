#include "ekyc/step_four/components/checked_buttons/ekyc_checkbox_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

namespace {
constexpr int kPicture = 12;
}

EKycCheckboxRow::EKycCheckboxRow(const QString& label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      picture_(new QLabel(this)),
      label_(new EKycMediumText(label, 14, 400, false, Qt::AlignLeft, this)),
      onTap_(std::move(onTap)) {
    picture_->setFixedSize(kPicture, kPicture);
    picture_->setScaledContents(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(picture_);
    row->addWidget(label_, 1);
    setCursor(Qt::PointingHandCursor);
    checked_ = true;
    setChecked(false);
}

void EKycCheckboxRow::setChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    picture_->setPixmap(
        EKycAssets::pixmap(checked_ ? QStringLiteral("assets/images/ic_checkbox_checked.png")
                                    : QStringLiteral("assets/images/ic_checkbox_unchecked.png")));
}

void EKycCheckboxRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace ekyc
