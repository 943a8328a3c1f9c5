#include "ekyc/components/ekyc_label_info_cmnd.h"

#include <QEvent>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "ekyc/utils/ekyc_screen.h"

namespace ekyc {

namespace {

constexpr int kScreenMargin = 96;

EKycTextLine* wrapping(EKycTextLine* line) {
    line->setWordWrap(true);
    return line;
}

}  // namespace

EKycLabelInfoCMND::EKycLabelInfoCMND(const QString& value, QWidget* parent)
    : QWidget(parent),
      value_(wrapping(
          new EKycTextLine(value, EKycFonts::kMedium, 14, 400, EKycColors::dark(), this))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new EKycTextLine(QStringLiteral("Nơi cấp"), EKycFonts::kMedium, 14, 400,
                                       EKycColors::grey(), this));
    column->addWidget(value_);
    fitToScreen();
}

void EKycLabelInfoCMND::setValue(const QString& value) {
    value_->setText(value);
}

bool EKycLabelInfoCMND::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        fitToScreen();
    }
    return QWidget::event(event);
}

bool EKycLabelInfoCMND::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        fitToScreen();
    }
    return QWidget::eventFilter(watched, event);
}

void EKycLabelInfoCMND::fitToScreen() {
    QWidget* screenWindow = window() == this ? nullptr : window();
    if (screenWindow != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = screenWindow;
        if (watchedWindow_) {
            watchedWindow_->installEventFilter(this);
        }
    }
    setFixedWidth(qMax(0, EKycScreen::width(this) - kScreenMargin));
}

}  // namespace ekyc
