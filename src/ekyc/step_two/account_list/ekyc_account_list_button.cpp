#include "ekyc/step_two/account_list/ekyc_account_list_button.h"

#include <QPainter>

#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

namespace {
constexpr int kRadius = 12;
constexpr int kPaddingX = 2;
constexpr int kPaddingY = 8;
constexpr int kSpinner = 14;
constexpr int kDimmedAlpha = 0x4C;
constexpr int kWidth = 64;
}  // namespace

EKycAccountListButton::EKycAccountListButton(const QString& title, bool enabled, bool busy,
                                             std::function<void()> onPressed, QWidget* parent)
    : EKycSpinnerButton(parent), onPressed_(std::move(onPressed)) {
    setText(title);
    setFont(EKycFonts::font(EKycFonts::kMedium, 12, 500));
    setCursor(Qt::PointingHandCursor);
    // A disabled widget gets no clicks: that is the ignored press.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onPressed_) {
            onPressed_();
        }
    });
    setEnabled(enabled);
    setBusy(busy);
}

QSize EKycAccountListButton::sizeHint() const {
    const int content = qMax(fontMetrics().height(), kSpinner);
    const int width = qMax(kWidth, fontMetrics().horizontalAdvance(text()) + 2 * kPaddingX);
    return QSize(width, content + 2 * kPaddingY);
}

void EKycAccountListButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = EKycColors::buttonGrey();
    if (!isEnabled()) {
        fill.setAlpha(kDimmedAlpha);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    if (isLoading()) {
        paintSpinner(painter);
        return;
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY), Qt::AlignCenter,
                     text());
}

void EKycAccountListButton::paintSpinner(QPainter& painter) {
    QRectF box(0, 0, kSpinner, kSpinner);
    box.moveCenter(QRectF(rect()).center());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(EKycColors::spinnerArc(), 2, Qt::SolidLine, Qt::RoundCap));
    const int start = int(90 - spinAngle()) * 16;
    painter.drawArc(box, start, -270 * 16);
}

}  // namespace ekyc
