/*
 * Paints five step circles joined by one-pixel lines, centred in the widget, with a band below
 * holding the wrapped, centred step title and a back arrow. The circle pictures, line colours and
 * title come from static helpers, so the look depends only on step_. Height follows width because
 * the title wraps. resizeEvent places the band and title, and the arrow asks the nearest Navigator
 * to go back.
 */
#include "ekyc/components/ekyc_step_indicator.h"

#include <QPainter>
#include <QToolButton>

#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

constexpr int kCircle = 22;
constexpr int kGap = 9;
constexpr int kLine = 28;
constexpr int kCircles = 5;
// 5 × (22 + 9) + 4 × (28 + 9) = 155 + 148 = 303 pixels. Each circle and each line is followed by a
// gap, so the last circle's trailing gap is counted too.
constexpr int kRowWidth = kCircles * (kCircle + kGap) + (kCircles - 1) * (kLine + kGap);
constexpr int kRowToBand = 25;
// The band starts 22 + 25 = 47 pixels below the top.
constexpr int kBandTop = kCircle + kRowToBand;
constexpr int kBackLeft = 16;
constexpr int kBackTop = -2;
constexpr int kBackSize = 24;
// The title stays centred and clear of the arrow, on both sides alike.
constexpr int kTitleInset = kBackLeft + kBackSize;

// Prefixes the images folder to a file name.
QString picture(const QString& file) {
    return QStringLiteral("./assets/images/") + file;
}

}  // namespace

EKycStepIndicator::EKycStepIndicator(int step, QWidget* parent)
    : QWidget(parent),
      step_(step),
      band_(new QWidget(this)),
      title_(new EKycTextLine(titleFor(step), EKycFonts::kSemibold, 16, 600, EKycColors::green(),
                              band_)),
      back_(new QToolButton(band_)) {
    // Not fixed: a layout holds a fixed item to its size hint, whatever its width asks for.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height-for-width lets the enclosing layout ask heightForWidth when the wrapped title needs
    // more lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);

    back_->setObjectName(QStringLiteral("EKycStepIndicatorBack"));
    back_->setIcon(EKycAssets::pixmap(picture(QStringLiteral("ic_back.png"))));
    back_->setIconSize(QSize(kBackSize, kBackSize));
    back_->setAutoRaise(true);
    // NoFocus keeps the arrow out of the tab order and stops it taking focus when clicked.
    back_->setFocusPolicy(Qt::NoFocus);
    // With no border or padding, the icon fills the whole 24-pixel box.
    back_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    // Placed by hand in band_ coordinates rather than by a layout, so it sits in the title's left
    // inset.
    back_->setGeometry(kBackLeft, kBackTop, kBackSize, kBackSize);
    connect(back_, &QToolButton::clicked, this, &EKycStepIndicator::onBackPressed);
}

void EKycStepIndicator::setStep(int step) {
    if (step == step_) {
        return;
    }
    step_ = step;
    title_->setText(titleFor(step_));
    // The new title may wrap to a different number of lines, so the layout is told to ask for the
    // height again, and the circles are repainted.
    updateGeometry();
    update();
}

QString EKycStepIndicator::circlePicture(int step, int circle) {
    // For step 3, circle 3 shows its active picture, circles 1 and 2 the passed one, and circles 4
    // and 5 their inactive ones.
    if (step == circle) {
        return picture(QStringLiteral("ic_indicator_%1_active.png").arg(circle));
    }
    // The first circle has no inactive look: before and after step one it reads as passed.
    if (step > circle || circle == 1) {
        return picture(QStringLiteral("ic_indicator_passed.png"));
    }
    return picture(QStringLiteral("ic_indicator_%1_inactive.png").arg(circle));
}

QColor EKycStepIndicator::lineColour(int step, int line) {
    return step == line ? EKycColors::green() : EKycColors::grey();
}

QString EKycStepIndicator::titleFor(int step) {
    switch (step) {
        case 1:
            return QStringLiteral("Bước 1: Thông tin cơ bản");
        case 2:
            return QStringLiteral("Bước 2: Chọn số tài khoản mong muốn");
        case 3:
            return QStringLiteral("Bước 3: Chụp CMND/ CCCD và quay video");
        case 4:
            return QStringLiteral("Bước 4: Thông tin bổ sung và dịch vụ");
        case 5:
            return QStringLiteral("Thành công");
        // Any other step gives an empty title.
        default:
            return QString();
    }
}

QSize EKycStepIndicator::sizeHint() const {
    // The preferred width is the 303-pixel circle row.
    return QSize(kRowWidth, heightForWidth(kRowWidth));
}

bool EKycStepIndicator::hasHeightForWidth() const {
    return true;
}

int EKycStepIndicator::heightForWidth(int width) const {
    // The circles and the gap below them take kBandTop. The title gets the width less 40 on each
    // side, at least 1; for example, width 390 lets the title wrap within 310.
    return kBandTop + title_->heightForWidth(qMax(width - 2 * kTitleInset, 1));
}

void EKycStepIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int x = rowLeft();
    for (int circle = 1; circle <= kCircles; ++circle) {
        painter.drawPixmap(QRect(x, 0, kCircle, kCircle),
                           EKycAssets::pixmap(circlePicture(step_, circle)));
        x += kCircle + kGap;
        // Stops after the fifth circle, so no line follows it.
        if (circle == kCircles) {
            break;
        }
        // The line is drawn at y 11, half of the 22-pixel circle, so it runs through the circles'
        // centres.
        painter.fillRect(QRect(x, kCircle / 2, kLine, 1), lineColour(step_, circle));
        x += kLine + kGap;
    }
}

void EKycStepIndicator::resizeEvent(QResizeEvent* event) {
    // The band fills the full width below kBandTop, and the title is inset 40 pixels on each side
    // of it.
    band_->setGeometry(0, kBandTop, width(), height() - kBandTop);
    title_->setGeometry(band_->rect().adjusted(kTitleInset, 0, -kTitleInset, 0));
    // raise() keeps the arrow above the title where the two overlap, so taps reach the arrow.
    back_->raise();
    QWidget::resizeEvent(event);
}

void EKycStepIndicator::onBackPressed() {
    // With no navigator found, the tap does nothing.
    if (auto* navigator = platform::Navigator::of(this)) {
        navigator->back();
    }
}

int EKycStepIndicator::rowLeft() const {
    // Centres the row; a width under 303 gives a negative left, and the row is cut off on both
    // sides.
    return (width() - kRowWidth) / 2;
}

}  // namespace ekyc
