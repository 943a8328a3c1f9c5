#include "ekyc/components/ekyc_text_field.h"

#include <QFocusEvent>
#include <QProxyStyle>

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {

class WideCursorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) {
            return 2;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QString css(const QColor& colour) {
    return colour.name(QColor::HexArgb);
}

}  // namespace

EKycTextField::EKycTextField(QWidget* parent) : QLineEdit(parent) {
    auto* style = new WideCursorStyle();
    style->setParent(this);
    setStyle(style);
    setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colours = palette();
    colours.setColor(QPalette::PlaceholderText, EKycColors::grey());
    colours.setColor(QPalette::Text, EKycColors::dark());
    setPalette(colours);
    restyle();
}

void EKycTextField::setShowsError(bool showsError) {
    if (showsError == showsError_) {
        return;
    }
    showsError_ = showsError;
    restyle();
}

void EKycTextField::setRadius(int radius) {
    radius_ = radius;
    restyle();
}

void EKycTextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu over the field or another window in front does not end the editing.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    emit focusLost();
}

void EKycTextField::restyle() {
    const QColor resting = showsError_ ? EKycColors::red() : EKycColors::white();
    // Disabled fields show the plain underline of a disabled entry over the same fill.
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                 " border-radius: %5px; padding: 11px 0px 14px 15px; }"
                                 "QLineEdit:focus { border-color: %4; }"
                                 "QLineEdit:disabled { border: none;"
                                 " border-bottom: 1px solid #61000000;"
                                 " border-radius: 0px; border-top-left-radius: 4px;"
                                 " border-top-right-radius: 4px; padding: 12px 0px 14px 16px; }")
                      .arg(css(EKycColors::fieldFill()), css(EKycColors::dark()), css(resting),
                           css(EKycColors::white()))
                      .arg(radius_));
}

}  // namespace ekyc
