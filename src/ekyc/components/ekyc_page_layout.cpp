/*
 * Static helpers that build the structure the pages share: padded rows, zero-spacing columns,
 * fixed gaps, the banner and step header, the scroll frame and the white fill. Most helpers create
 * parentless widgets that a layout takes over when they are added. fittingHeight lets a page
 * shrink one box so its content fits the screen.
 */
#include "ekyc/components/ekyc_page_layout.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ekyc/components/ekyc_banner.h"
#include "ekyc/components/ekyc_step_indicator.h"
#include "platform/ui/touch_scroll.h"

namespace ekyc {

// The wrapper owns the layout, and adding child to the layout reparents child into the wrapper.
QWidget* EKycPageLayout::padded(QWidget* child, Margins margins) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(margins.left, margins.top, margins.right, margins.bottom);
    layout->addWidget(child);
    return row;
}

QWidget* EKycPageLayout::betweenSides(QWidget* child) {
    // Only left and right are set; the designated initializers leave top and bottom at 0.
    return padded(child, {.left = 16, .right = 16});
}

QVBoxLayout* EKycPageLayout::columnOf(QWidget* widget, Margins margins) {
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(margins.left, margins.top, margins.right, margins.bottom);
    // Spacing 0 makes rows touch, so pages add space between rows only through gap() rows or
    // explicit spacing.
    column->setSpacing(0);
    return column;
}

QVBoxLayout* EKycPageLayout::columnOf(QWidget* widget) {
    return columnOf(widget, Margins{});
}

QWidget* EKycPageLayout::gap(int height) {
    auto* spacer = new QWidget();
    spacer->setFixedHeight(height);
    return spacer;
}

void EKycPageLayout::addHead(QVBoxLayout* column, int step) {
    column->addWidget(new EKycBanner());
    // A fixed 9-pixel spacing item sits between the banner and the indicator.
    column->addSpacing(9);
    column->addWidget(new EKycStepIndicator(step));
}

QScrollArea* EKycPageLayout::scrollBody(QWidget* page, QWidget* content) {
    auto* scroll = new QScrollArea();
    scroll->setWidget(content);
    // A resizable widget takes the viewport's width, so rows wrap rather than scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // As on a phone: the page scrolls under the finger or the wheel, and no bar takes width
    // from its rows. A page never scrolls sideways: what does not fit must wrap.
    platform::TouchScroll::enable(scroll);
    // The page gets a margin-free column that holds only the scroll view, so the view fills the
    // page.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

void EKycPageLayout::whiteBackground(QWidget* page) {
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    // Base is whitened as well as Window, for child widgets that paint their background in Base.
    white.setColor(QPalette::Base, Qt::white);
    page->setPalette(white);
}

int EKycPageLayout::fittingHeight(const QWidget* content, const QWidget* box, QSize page, int least,
                                  int most) {
    const QLayout* column = content->layout();
    // A height-for-width layout is asked at the page width, because wrapped text grows taller as
    // width shrinks; any other layout gives its size-hint height.
    const int total = column->hasHeightForWidth() ? column->heightForWidth(page.width())
                                                  : column->sizeHint().height();
    // total - box->height() is what the rest of the content needs, and the box gets what is left
    // of the page; e.g. page 700, total 900, box 300 gives 700 - 600 = 100, then clamped.
    // std::clamp needs least <= most.
    return std::clamp(page.height() - (total - box->height()), least, most);
}

}  // namespace ekyc
