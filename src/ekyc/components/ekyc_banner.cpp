/*
 * Draws one fixed picture. The widget takes the picture's height as its fixed height and accepts
 * any width. It fills white and paints the picture centred, so a narrower widget clips both sides
 * equally.
 */
#include "ekyc/components/ekyc_banner.h"

#include <QPainter>

#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

namespace {
const QString kPicture = QStringLiteral("./assets/images/main_banner_default.png");
}

EKycBanner::EKycBanner(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(EKycAssets::pixmap(kPicture).height());
}

QSize EKycBanner::sizeHint() const {
    return EKycAssets::pixmap(kPicture).size();
}

void EKycBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QPixmap picture = EKycAssets::pixmap(kPicture);
    QRect target(QPoint(), picture.size());
    target.moveCenter(rect().center());
    painter.drawPixmap(target, picture);
}

}  // namespace ekyc
