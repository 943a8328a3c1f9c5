/*
 * Builds the results table of step two as a fixed-width column of painted boxes: a grey header
 * with rounded top corners, then one white row per found account whose length matches the selected
 * length button. refresh() is the entry point from outside. It reads the state holder, rebuilds
 * the row widgets only when the shown models or the bottom rounding changed, and then always
 * brings the buttons up to date. shown_ pairs each shown model with its button, so updateButtons()
 * can disable the buttons while a selection runs and mark the chosen one busy. Pressing a row's
 * button passes that row's model to the select callback.
 */
#include "ekyc/step_two/account_list/ekyc_account_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_picture.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/step_two/account_list/ekyc_account_list_button.h"
#include "ekyc/step_two/ekyc_step_two_notifier.h"
#include "ekyc/step_two/ekyc_step_two_table.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "ekyc/utils/ekyc_money_format.h"
#include "ekyc/utils/ekyc_screen_size.h"

namespace ekyc {

namespace {

using Table = EKycStepTwoTable;

// Width of the choice column in both the header and the rows; the shared fixed width keeps each
// button under its title.
constexpr int kChoiceWidth = 97;

// A box with a 1-pixel white outline whose top and bottom corners are rounded on request.
class RoundedBox : public QWidget {
public:
    RoundedBox(QColor fill, bool roundTop, bool roundBottom)
        : fill_(fill), roundTop_(roundTop), roundBottom_(roundBottom) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so the 1-pixel pen falls on whole pixels instead of being spread
        // over two.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // With a radius of 0, each quadTo starts and ends on the corner point itself, so that
        // corner stays square.
        const qreal top = roundTop_ ? Table::kRadius : 0;
        const qreal bottom = roundBottom_ ? Table::kRadius : 0;
        QPainterPath path;
        path.moveTo(box.left() + top, box.top());
        path.lineTo(box.right() - top, box.top());
        // Each quadTo uses the box corner as its control point, curving from the end of one side
        // to the start of the next.
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + top));
        path.lineTo(box.right(), box.bottom() - bottom);
        path.quadTo(box.bottomRight(), QPointF(box.right() - bottom, box.bottom()));
        path.lineTo(box.left() + bottom, box.bottom());
        path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - bottom));
        path.lineTo(box.left(), box.top() + top);
        path.quadTo(box.topLeft(), QPointF(box.left() + top, box.top()));
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(fill_);
        painter.drawPath(path);
    }

private:
    QColor fill_;
    bool roundTop_;
    bool roundBottom_;
};

// The two flexible columns share the width equally, whatever their texts need.
QWidget* flexible(QWidget* widget) {
    // Ignored drops the size hint horizontally, so the two columns added with stretch 1 split the
    // width left by the fixed choice column half and half.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return widget;
}

}  // namespace

EKycAccountList::EKycAccountList(EKycStepTwoNotifier* holder, SelectCallback onSelect,
                                 QWidget* parent)
    : QWidget(parent),
      holder_(holder),
      onSelect_(std::move(onSelect)),
      column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("EKycAccountList"));
    // One pixel of margin keeps the rows inside the outline that paintEvent draws around the whole
    // list.
    column_->setContentsMargins(1, 1, 1, 1);
    column_->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each size passed in sets the fixed width through Table::width; the height follows the rows
    // through adjustSize in rebuildRows.
    EKycScreenSize::follow(this, [this](QSize screen) { setFixedWidth(Table::width(screen)); });
    // Builds at once so the list shows the holder's state before the first outside refresh.
    refresh();
}

QString EKycAccountList::feeText(const QString& fee) {
    // Only the exact text "0" counts as free; "0.00" or "00" go through moneyText.
    if (fee == QLatin1String("0")) {
        return QStringLiteral("Miễn phí");
    }
    return moneyText(fee);
}

QString EKycAccountList::moneyText(const QString& amount) {
    // An amount that is not a number cannot be formatted; the customer still sees what the
    // service sent instead of a broken table.
    const auto formatted = EKycMoneyFormat::oCcy(amount);
    // Example: "abc" yields no formatted value and comes back as "abc", with no " VND" added.
    if (!formatted) {
        return amount;
    }
    return *formatted + QStringLiteral(" VND");
}

void EKycAccountList::refresh() {
    const bool empty = holder_->accountList().isEmpty();
    // An empty result hides the whole table, outline included, and still drops the old rows and
    // empties shown_.
    setVisible(!empty);
    if (empty) {
        rebuildRows({}, false);
        return;
    }
    const auto rows = rowsToShow();
    // Rounding follows the size of the whole list, not of the filtered rows: only a list of
    // exactly one account rounds its row's bottom corners.
    const bool roundedBottom = holder_->accountList().size() == 1;
    // Widgets are recreated only when the rows change, so a refresh for another reason keeps the
    // same buttons. The empty check forces the first build: with no length chosen, rows and shown_
    // are both empty and compare equal, yet no header exists.
    if (!showsSame(rows, roundedBottom) || rowWidgets_.isEmpty()) {
        rebuildRows(rows, roundedBottom);
    }
    // Runs on every refresh, rebuilt or not, since the selecting account can change while the rows
    // stay the same.
    updateButtons();
}

QList<EKycAccountListModel> EKycAccountList::rowsToShow() const {
    // Is 0 when no valid length button is selected; rows filled from a search carry lengths from 3
    // up, so then no row matches and only the header shows.
    const int length = holder_->getCurrentSelectedAccountLength();
    QList<EKycAccountListModel> rows;
    for (const auto& row : holder_->accountList()) {
        if (row.accountLength == length) {
            rows.append(row);
        }
    }
    return rows;
}

bool EKycAccountList::showsSame(const QList<EKycAccountListModel>& rows, bool roundedBottom) const {
    if (rows.size() != shown_.size() || roundedBottom != roundedBottom_) {
        return false;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const auto& a = rows[i];
        const auto& b = shown_[i].model;
        if (a.accountNumber != b.accountNumber || a.fee != b.fee ||
            a.feeOrigional != b.feeOrigional || a.accountLength != b.accountLength) {
            return false;
        }
    }
    return true;
}

void EKycAccountList::rebuildRows(const QList<EKycAccountListModel>& rows, bool roundedBottom) {
    // Deleting a widget also removes it from column_, so the layout holds nothing old before the
    // new widgets are added.
    for (QWidget* widget : rowWidgets_) {
        delete widget;
    }
    rowWidgets_.clear();
    // The buttons listed in shown_ went with their rows; makeRow appends a fresh entry for each
    // new row.
    shown_.clear();
    roundedBottom_ = roundedBottom;
    if (holder_->accountList().isEmpty()) {
        return;
    }
    rowWidgets_.append(makeHeader());
    for (const auto& row : rows) {
        rowWidgets_.append(makeRow(row, roundedBottom));
    }
    for (QWidget* widget : rowWidgets_) {
        column_->addWidget(widget);
    }
    // The list has a fixed size policy, so adjustSize is what lets its height follow the new
    // number of rows.
    adjustSize();
}

QWidget* EKycAccountList::makeHeader() {
    auto* header = new RoundedBox(EKycColors::paleGrey(), true, false);
    header->setFixedHeight(Table::kHeaderHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto title = [](const QString& text) {
        return Table::centredText(text, EKycFonts::kSemibold, 12, 600, EKycColors::buttonGrey());
    };
    row->addWidget(flexible(title(QStringLiteral("Số tài khoản"))), 1);
    row->addWidget(flexible(title(QStringLiteral("Phí đăng ký"))), 1);
    auto* choice = title(QStringLiteral("Lựa chọn"));
    choice->setFixedWidth(kChoiceWidth);
    row->addWidget(choice);
    return header;
}

QWidget* EKycAccountList::makeRow(const EKycAccountListModel& model, bool roundedBottom) {
    // Only the bottom corners can be rounded; rows sit under the square bottom of the header.
    auto* box = new RoundedBox(Qt::white, false, roundedBottom);
    box->setObjectName(QStringLiteral("accountRow"));
    box->setFixedHeight(Table::kRowHeight);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* account = new QWidget();
    auto* accountRow = new QHBoxLayout(account);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->setSpacing(10);
    auto* icon = EKycPicture::of(QStringLiteral("assets/images/ic_account.png"), {18, 14});
    auto* number =
        Table::centredText(model.accountNumber, EKycFonts::kSemibold, 12, 600, EKycColors::dark());
    number->setObjectName(QStringLiteral("accountNumber"));
    accountRow->addStretch();
    accountRow->addWidget(icon);
    accountRow->addWidget(number);
    accountRow->addStretch();
    row->addWidget(flexible(account), 1);

    auto* fees = new QWidget();
    auto* feeColumn = new QVBoxLayout(fees);
    feeColumn->setContentsMargins(0, 0, 0, 0);
    feeColumn->setSpacing(4);
    auto* fee =
        Table::centredText(feeText(model.fee), EKycFonts::kMedium, 10, 400, EKycColors::dark());
    fee->setObjectName(QStringLiteral("fee"));
    auto* offline = Table::centredText(moneyText(model.feeOrigional), EKycFonts::kSemibold, 10, 600,
                                       EKycColors::mediumText());
    offline->setObjectName(QStringLiteral("feeOrigional"));
    QFont struck = offline->font();
    struck.setStrikeOut(true);
    offline->setFont(struck);
    feeColumn->addStretch();
    feeColumn->addWidget(fee);
    feeColumn->addWidget(offline);
    feeColumn->addStretch();
    row->addWidget(flexible(fees), 1);

    auto* choice = new QWidget();
    choice->setFixedWidth(kChoiceWidth);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    // The lambda keeps its own copy of model, so a press passes this row's data; an empty callback
    // makes the press do nothing.
    auto* button = new EKycAccountListButton(QStringLiteral("Chọn"), true, false, [this, model] {
        if (onSelect_) {
            onSelect_(model);
        }
    });
    choiceRow->addWidget(button, 0, Qt::AlignCenter);
    row->addWidget(choice);

    // Recorded as the row is made, so showsSame and updateButtons see exactly the rows on screen.
    shown_.append({model, button});
    return box;
}

void EKycAccountList::updateButtons() {
    const QString& selecting = holder_->selectingAccountNumber();
    for (const auto& row : shown_) {
        // Every button is disabled while any account is being selected, and only the one whose
        // number matches shows busy; with nothing selecting, all are enabled and none busy.
        row.button->setEnabled(selecting.isEmpty());
        row.button->setBusy(selecting == row.model.accountNumber);
    }
}

void EKycAccountList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(EKycColors::buttonGrey(), 1));
    painter.setBrush(Qt::white);
    // Outline of the whole table in button grey; the rows' own white outlines are painted inside
    // it.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Table::kRadius,
                            Table::kRadius);
}

}  // namespace ekyc
