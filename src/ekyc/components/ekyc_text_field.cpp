#include "ekyc/components/ekyc_text_field.h"

#include <QFocusEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>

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

// The gap a line edit keeps between its contents rectangle and its text.
constexpr int kTextMargin = 2;
constexpr int kSmallestHint = 10;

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
    colours.setColor(QPalette::Text, EKycColors::dark());
    setPalette(colours);
    restyle();
    hidePlatformHint();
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

QRect EKycTextField::hintRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QFont EKycTextField::hintFont() const {
    QFont hint = font();
    const int room = hintRect().width();
    while (hint.pixelSize() > kSmallestHint &&
           QFontMetrics(hint).horizontalAdvance(placeholderText()) > room) {
        hint.setPixelSize(hint.pixelSize() - 1);
    }
    return hint;
}

void EKycTextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // The style sheet gives the line edit a hint colour of its own whenever it polishes it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        hidePlatformHint();
    }
}

void EKycTextField::hidePlatformHint() {
    // The hint is drawn by paintEvent, where a long one can be made to fit.
    QPalette colours = palette();
    bool shown = false;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        shown = shown || colours.color(group, QPalette::PlaceholderText).alpha() != 0;
        colours.setColor(group, QPalette::PlaceholderText, Qt::transparent);
    }
    if (shown) {
        setPalette(colours);
    }
}

void EKycTextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholderText().isEmpty()) {
        return;
    }
    // A phone's field shows its whole hint; the platform's line edit would cut it with "…".
    const QRect room = hintRect();
    const QFont hint = hintFont();
    QPainter painter(this);
    painter.setFont(hint);
    painter.setPen(EKycColors::grey());
    const Qt::Alignment side = QStyle::visualAlignment(
        layoutDirection(), QFlag(int(alignment() & Qt::AlignHorizontal_Mask)));
    painter.drawText(
        room, int(side | Qt::AlignVCenter),
        QFontMetrics(hint).elidedText(placeholderText(), Qt::ElideRight, room.width()));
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
