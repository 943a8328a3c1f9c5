#include "ekyc/components/ekyc_radio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

namespace {
constexpr int kPicture = 18;
}

EKycRadio::EKycRadio(bool selected, const QString& label, std::function<void()> onTap,
                     QWidget* parent)
    : QWidget(parent),
      picture_(new QLabel(this)),
      label_(new EKycMediumText(label, 14, 400, false, Qt::AlignLeft, this)),
      onTap_(std::move(onTap)) {
    picture_->setFixedSize(kPicture, kPicture);
    picture_->setScaledContents(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(picture_);
    row->addWidget(label_, 1);
    setCursor(Qt::PointingHandCursor);
    selected_ = !selected;
    setSelected(selected);
}

void EKycRadio::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    picture_->setPixmap(EKycAssets::pixmap(selected_ ? "./assets/images/ic_radio_active.png"
                                                     : "./assets/images/ic_radio.png"));
}

void EKycRadio::setLabel(const QString& label) {
    label_->setText(label);
}

void EKycRadio::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace ekyc
