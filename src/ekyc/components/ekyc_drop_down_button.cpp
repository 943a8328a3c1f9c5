#include "ekyc/components/ekyc_drop_down_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "ekyc/components/ekyc_picture.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "ekyc/utils/ekyc_screen.h"
#include "platform/ui/touch_scroll.h"

namespace ekyc {

namespace {

constexpr int kRadius = 5;
constexpr int kSideGap = 16;
constexpr int kArrow = 14;
constexpr int kItemHeight = 48;
constexpr int kItemScreenMargin = 82;

QString css(const QColor& colour) {
    return colour.name(QColor::HexArgb);
}

// Keys by which a closed combo box steps to another option or searches one by its first letters;
// the keys that open the menu (space, F4, Alt with an arrow) pass.
bool stepsTheChoice(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            return !(key.modifiers() & Qt::AltModifier);
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        case Qt::Key_Space:
            return false;
        default:
            return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

}  // namespace

EKycDropDownButton::EKycDropDownButton(QList<EKycDropDownButtonModel> items, int selectedIndex,
                                       std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent),
      selectedIndex_(selectedIndex),
      onChanged_(std::move(onChanged)),
      combo_(new QComboBox(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* view = new QListView(combo_);
    combo_->setView(view);
    platform::TouchScroll::enable(view);
    combo_->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(1);
    combo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the arrow picture beside the box shows; the box's own arrow has no size. The menu is
    // a plain white sheet of 48-high rows: the row under the finger turns the module's pale
    // grey, never the platform's selection colour.
    combo_->setStyleSheet(
        QStringLiteral("QComboBox { background: transparent; border: none; color: %1;"
                       " padding: 0px; min-height: %2px; }"
                       "QComboBox::drop-down { width: 0px; border: none; }"
                       "QComboBox::down-arrow { image: none; width: 0px; height: 0px; }"
                       "QComboBox QAbstractItemView { background: white; color: %1;"
                       " border: 1px solid %3; outline: none; padding: 8px 0px;"
                       " selection-background-color: %4; selection-color: %1; }"
                       "QComboBox QAbstractItemView::item { min-height: %2px;"
                       " padding: 0px %5px; border: none; color: %1; }"
                       "QComboBox QAbstractItemView::item:selected,"
                       " QComboBox QAbstractItemView::item:hover { background: %4; color: %1; }")
            .arg(css(EKycColors::dark()))
            .arg(kItemHeight)
            .arg(css(EKycColors::fieldFill()), css(EKycColors::paleGrey()))
            .arg(kSideGap));
    // The platform's combo menu draws its rows as desktop menu entries; a plain item delegate
    // draws them as the style sheet above says.
    view->setItemDelegate(new QStyledItemDelegate(view));
    view->setMinimumWidth(qMax(0, EKycScreen::width(this) - kItemScreenMargin));

    auto* arrow =
        EKycPicture::of(QStringLiteral("assets/images/ic_arrow_down.png"), {kArrow, kArrow}, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kSideGap, 0, kSideGap, 0);
    row->setSpacing(0);
    row->addWidget(combo_, 1);
    row->addWidget(arrow);

    combo_->installEventFilter(this);
    connect(combo_, &QComboBox::activated, this, &EKycDropDownButton::onActivated);
    setItems(items);
}

void EKycDropDownButton::setItems(const QList<EKycDropDownButtonModel>& items) {
    items_ = items;
    const QSignalBlocker blocker(combo_);
    combo_->clear();
    for (const auto& item : items_) {
        combo_->addItem(item.title, item.id);
    }
    showSelected();
}

void EKycDropDownButton::setSelectedIndex(int selectedIndex) {
    selectedIndex_ = selectedIndex;
    showSelected();
}

QString EKycDropDownButton::shownTitle() const {
    return combo_->currentText();
}

void EKycDropDownButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(EKycColors::fieldFill(), 0));
    painter.setBrush(EKycColors::fieldFill());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

bool EKycDropDownButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != combo_) {
        return false;
    }
    const bool steps =
        event->type() == QEvent::Wheel ||
        (event->type() == QEvent::KeyPress && stepsTheChoice(*static_cast<QKeyEvent*>(event)));
    if (!steps) {
        return false;
    }
    // Left to the widgets around: a wheel over the box scrolls the page instead.
    event->ignore();
    return true;
}

void EKycDropDownButton::onActivated(int index) {
    // The page owns the choice: show its index again until it passes a new one.
    showSelected();
    if (index < 0 || index >= items_.size() || !onChanged_) {
        return;
    }
    onChanged_(items_[index].id);
}

void EKycDropDownButton::showSelected() {
    const QSignalBlocker blocker(combo_);
    const bool inRange = selectedIndex_ >= 0 && selectedIndex_ < items_.size();
    combo_->setCurrentIndex(inRange ? selectedIndex_ : -1);
}

}  // namespace ekyc
