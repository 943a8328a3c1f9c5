/*
 * Shows one level's entries as a full-screen page and returns the tapped one to the code that
 * pushed it. pick pushes the page and waits for its result, and the widgets are built only when
 * the page is inserted. Each search replaces filteredItems_ and refills the list. The list's rows
 * keep the order of filteredItems_, so a clicked row maps back to its entry.
 */
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/ui/navigator.h"
#include "platform/ui/touch_scroll.h"

namespace ekyc {

EKycSearchableList::EKycSearchableList(QList<EKycSearchableListModel> items)
    : Page(platform::PageKind::FullscreenDialog), items_(std::move(items)), filteredItems_(items_) {
    setObjectName(QStringLiteral("EKycSearchableList"));
    setClearsFocusOnTap(true);
}

// The entries are taken by value, so the coroutine frame holds its own list and no reference to
// the caller's list is kept across the wait.
QCoro::Task<std::optional<EKycSearchableListModel>> EKycSearchableList::pick(
    platform::Navigator* navigator, QList<EKycSearchableListModel> items) {
    // A chooser not (or no longer) on a navigator has nowhere to open the picker.
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant picked = co_await navigator->pushForResult(new EKycSearchableList(items));
    // Any result that is not an entry, such as the back row's pop with no value, gives no choice.
    if (!picked.canConvert<EKycSearchableListModel>()) {
        co_return std::nullopt;
    }
    co_return picked.value<EKycSearchableListModel>();
}

QList<EKycSearchableListModel> EKycSearchableList::filter(
    const QList<EKycSearchableListModel>& items, const QString& text) {
    // Every field is lowered, so letter case is ignored. An empty text is contained in every
    // string, so clearing the search lists all entries.
    const QString wanted = text.toLower();
    QList<EKycSearchableListModel> found;
    for (const EKycSearchableListModel& item : items) {
        if (item.itemSearchName.toLower().contains(wanted) ||
            item.itemName.toLower().contains(wanted) || item.itemCode.toLower().contains(wanted)) {
            found << item;
        }
    }
    return found;
}

void EKycSearchableList::onInserted() {
    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(makeBackRow());
    column->addSpacing(16);

    search_ = new EKycTextField();
    search_->setObjectName(QStringLiteral("searchField"));
    search_->setPlaceholderText(QStringLiteral("Tìm kiếm"));
    search_->setRadius(12);
    connect(search_, &QLineEdit::textChanged, this, &EKycSearchableList::onSearch);
    column->addWidget(EKycPageLayout::betweenSides(search_));

    list_ = new QListWidget();
    list_->setFrameShape(QFrame::NoFrame);
    platform::TouchScroll::enable(list_);
    list_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; }"
                       " QListWidget::item { padding: 12px 16px; }"));
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { onPicked(list_->row(item)); });
    column->addWidget(EKycPageLayout::betweenSides(list_), 1);
    showItems();
}

QWidget* EKycSearchableList::makeBackRow() {
    auto* back = new QPushButton(QStringLiteral("Quay lại"));
    back->setObjectName(QStringLiteral("backRow"));
    back->setIcon(EKycAssets::pixmap(QStringLiteral("assets/images/ic_back.png")));
    back->setIconSize(QSize(32, 32));
    back->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; text-align: left;"
                       " padding: 8px 0px 8px 16px; color: %1; }")
            .arg(EKycColors::dark().name()));
    // Pops with no value, which pick turns into no choice.
    connect(back, &QPushButton::clicked, this, [this] { navigator()->pop(); });
    back_ = back;
    return back;
}

void EKycSearchableList::onSearch(const QString& text) {
    filteredItems_ = filter(items_, text);
    showItems();
}

void EKycSearchableList::showItems() {
    list_->clear();
    for (const EKycSearchableListModel& item : filteredItems_) {
        list_->addItem(item.itemName);
    }
}

void EKycSearchableList::onPicked(int row) {
    // Guards against a row of -1 or a row past the end of the filtered entries.
    if (row < 0 || row >= filteredItems_.size()) {
        return;
    }
    navigator()->pop(QVariant::fromValue(filteredItems_[row]));
}

}  // namespace ekyc
