/*
 * Makes a label holding the asset's pixmap, fixed to size and scaled to fill it, whatever the
 * image's own size.
 */
#include "ekyc/components/ekyc_picture.h"

#include <QLabel>

#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

QLabel* EKycPicture::of(const QString& asset, QSize size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(EKycAssets::pixmap(asset));
    label->setFixedSize(size);
    label->setScaledContents(true);
    return label;
}

}  // namespace ekyc
