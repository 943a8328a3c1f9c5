/*
 * Builds the fee schedule overlay. On insertion it asks the notifier to fill the rows, then lays
 * itself out once: a close row and a table whose height follows the row count. The page fills
 * itself with the veil colour, and the scroll viewport and its content leave their backgrounds
 * unpainted so that the veil shows around the table. Panel draws every box of the table, while
 * equalWidth and cell split each row into three equal columns. Widths follow the screen through
 * EKycScreenSize::follow; heights come from the shared table constants.
 */
#include "ekyc/step_two/fee_modal/fee_detail_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_picture.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/step_two/ekyc_step_two_table.h"
#include "ekyc/step_two/fee_modal/fee_detail_modal_notifier.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "ekyc/utils/ekyc_screen_size.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

using Table = EKycStepTwoTable;

constexpr int kPillWidth = 100;
constexpr int kPillHeight = 30;
constexpr int kTextInset = 6;

// Black at alpha 217 of 255, so the page underneath stays faintly visible.
const QColor kVeil(0, 0, 0, 217);
const QColor kDescription = QColor::fromRgba(0xFF666667);

// A filled box with a 1-pixel white outline and rounded corners.
class Panel : public QWidget {
public:
    explicit Panel(QColor fill) : fill_(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(fill_);
        // The half-pixel inset puts the 1-pixel outline on whole pixels inside the widget, so no
        // edge of it is clipped by the widget's bounds.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Table::kRadius,
                                Table::kRadius);
    }

private:
    QColor fill_;
};

EKycTextLine* centred(const QString& text, int size, int weight, const QColor& colour) {
    return Table::centredText(text, EKycFonts::kMedium, size, weight, colour);
}

// One of three equal-width cells, whatever their texts need.
QWidget* equalWidth(QWidget* widget) {
    // With an ignored width the size hint plays no part, so the stretch factor of 1 each cell is
    // added with gives every one of the three a third of the row.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return widget;
}

// A cell of the table: its children stacked and centred on both axes.
QWidget* cell(std::initializer_list<QWidget*> children, int gap) {
    auto* box = equalWidth(new QWidget());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addStretch();
    for (QWidget* child : children) {
        column->addWidget(child, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return box;
}

}  // namespace

FeeDetailModal::FeeDetailModal() : platform::Page(platform::PageKind::Overlay) {
    setObjectName(QStringLiteral("FeeDetailModal"));
}

void FeeDetailModal::onInserted() {
    // The rows must be in place before layOut, because makeTable reads them only once.
    read<FeeDetailModalNotifier>()->initLstFeeDetailModel();
    layOut();
}

void FeeDetailModal::paintEvent(QPaintEvent* event) {
    // The veil is filled first so that anything the base page paints lands on top of it.
    QPainter(this).fillRect(rect(), kVeil);
    platform::Page::paintEvent(event);
}

void FeeDetailModal::layOut() {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    column->addStretch();
    column->addWidget(makeClosingRow());
    column->addSpacing(10);
    column->addWidget(makeTable(), 0, Qt::AlignHCenter);
    column->addStretch();
    // Centred where it fits, under a finger where the screen is shorter; the veil shows through.
    QScrollArea* body = EKycPageLayout::scrollBody(this, content);
    body->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QWidget* FeeDetailModal::makeClosingRow() {
    auto* button = new QPushButton();
    button->setObjectName(QStringLiteral("closeButton"));
    button->setFlat(true);
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* content = new QHBoxLayout(button);
    content->setContentsMargins(8, 0, 8, 0);
    content->setSpacing(8);
    auto* text = new EKycMediumText(QStringLiteral("Đóng"), 14, 400, false, Qt::AlignLeft);
    text->setWordWrap(false);
    // The button's style sheet reaches its children and would paint the text in the default
    // black; a rule of the text's own keeps its grey.
    text->setStyleSheet(QStringLiteral("color: %1;").arg(text->colour().name()));
    auto* icon = EKycPicture::of(QStringLiteral("./assets/images/ic_close.png"), {16, 16});
    for (QWidget* part : {static_cast<QWidget*>(text), static_cast<QWidget*>(icon)}) {
        // Taps on the text or icon fall through to the button, so a tap anywhere on them closes
        // the overlay.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->addWidget(part);
    }
    // Keeps the button at least as wide as its text and icon with their 8-pixel margins and gap.
    button->setMinimumWidth(content->sizeHint().width());
    connect(button, &QPushButton::clicked, this, [this] {
        // Pops only while the page is still mounted, so a click that arrives after the overlay has
        // left does nothing.
        if (isMounted()) {
            navigator()->pop();
        }
    });
    // Kept so closeButton() can hand the button out.
    close_ = button;

    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(button);
    return row;
}

QWidget* FeeDetailModal::makeTable() {
    // Read once: the schedule is fixed while the overlay stands.
    const auto& rows = read<FeeDetailModalNotifier>()->lstFeeDetailModel();
    auto* table = new Panel(Qt::white);
    table->setObjectName(QStringLiteral("feeTable"));
    // Fixed by the row count: four rows give 46 + 73 × 4 = 338 pixels. Only the width follows the
    // screen.
    const int height = Table::kHeaderHeight + Table::kRowHeight * int(rows.size());
    // The width is set again each time the screen size changes, while the captured height stays
    // the same.
    EKycScreenSize::follow(table, [table, height](QSize screen) {
        table->setFixedSize(Table::width(screen), height);
    });
    auto* column = EKycPageLayout::columnOf(table);

    auto* header = new Panel(EKycColors::paleGrey());
    header->setFixedHeight(Table::kHeaderHeight);
    auto* titles = new QHBoxLayout(header);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    for (const QString& title :
         {QStringLiteral("Gói"), QStringLiteral("Phí đăng ký"), QStringLiteral("Ví dụ")}) {
        // A stretch of 1 on each title matches the stretch of the row cells, so the headings line
        // up above their columns.
        titles->addWidget(equalWidth(centred(title, 12, 600, EKycColors::buttonGrey())), 1);
    }
    column->addWidget(header);
    for (const auto& row : rows) {
        column->addWidget(makeRow(row));
    }
    // Any height left over goes below the last row.
    column->addStretch();
    return table;
}

QWidget* FeeDetailModal::makeRow(const FeeDetailModel& model) {
    // Indexes 1 and 3 give white rows and 2 and 4 pale grey, so the colours alternate under the
    // grey header.
    auto* row = new Panel(model.index % 2 == 1 ? QColor(Qt::white) : EKycColors::paleGrey());
    row->setObjectName(QStringLiteral("feeRow"));
    row->setFixedHeight(Table::kRowHeight);
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);

    auto* name = centred(model.packageName, 12, 600, EKycColors::buttonGrey());
    auto* description = centred(model.packageNameDescription, 10, 600, kDescription);
    cells->addWidget(cell({name, description}, 4), 1);

    auto* pill = new Panel(EKycColors::buttonGrey());
    // 100 x 30 where the cell and the fee allow it: a narrow phone's cell is narrower and the
    // widest band takes two lines of the font at hand.
    EKycScreenSize::follow(pill, [pill](QSize screen) {
        // For example, a 360-wide screen gives a table of 324, a third of which is 108, so the
        // pill is 100. A 320-wide screen gives 284 / 3 = 94, so the pill shrinks to 94.
        pill->setFixedWidth(qMin(kPillWidth, Table::width(screen) / 3));
    });
    // Only a minimum is set, so a fee wrapped onto two lines can make the pill taller.
    pill->setMinimumHeight(kPillHeight);
    auto* pillText = new QVBoxLayout(pill);
    // The text keeps clear of the rounded ends.
    pillText->setContentsMargins(kTextInset, 0, kTextInset, 0);
    auto* fee = centred(model.fee, 12, 600, Qt::white);
    fee->setObjectName(QStringLiteral("fee"));
    // The widest band takes two lines rather than running out of the pill.
    fee->setWordWrap(true);
    pillText->addWidget(fee);
    auto* origional = centred(model.feeOrigional, 10, 600, EKycColors::red());
    origional->setObjectName(QStringLiteral("feeOrigional"));
    // The list fee is struck through beside the fee charged now.
    QFont struck = origional->font();
    struck.setStrikeOut(true);
    origional->setFont(struck);
    cells->addWidget(cell({pill, origional}, 4), 1);

    auto* example = centred(model.example, 10, 400, kDescription);
    example->setObjectName(QStringLiteral("example"));
    example->setWordWrap(true);
    // Same inset as the pill text, so wrapped example lines keep off the cell edges.
    example->setContentsMargins(kTextInset, 0, kTextInset, 0);
    // The third equal column; the examples wrap inside it.
    cells->addWidget(equalWidth(example), 1);
    return row;
}

}  // namespace ekyc
