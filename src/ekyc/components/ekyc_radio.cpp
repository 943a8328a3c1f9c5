/*
 * Sets up the icon row as a radio: an 18-pixel picture, 10 pixels from its label, switching
 * between the active and plain radio images as the selection changes.
 */
#include "ekyc/components/ekyc_radio.h"

namespace ekyc {

EKycRadio::EKycRadio(bool selected, const QString& label, std::function<void()> onTap,
                     QWidget* parent)
    : EKycIconRow({.picture = 18,
                   .spacing = 10,
                   .onIcon = QStringLiteral("./assets/images/ic_radio_active.png"),
                   .offIcon = QStringLiteral("./assets/images/ic_radio.png")},
                  selected, label, std::move(onTap), parent) {}

}  // namespace ekyc
