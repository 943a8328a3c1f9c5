#include "ekyc/components/ekyc_page_layout.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace ekyc {

QWidget* EKycPageLayout::padded(QWidget* child) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(child);
    return row;
}

QScrollArea* EKycPageLayout::scrollBody(QWidget* page, QWidget* content) {
    auto* scroll = new QScrollArea();
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // As on a phone: the page scrolls under the finger or the wheel, and no bar takes width
    // from its rows. A page never scrolls sideways: what does not fit must wrap.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

void EKycPageLayout::whiteBackground(QWidget* page) {
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    page->setPalette(white);
}

int EKycPageLayout::fittingHeight(const QWidget* content, const QWidget* box, QSize page, int least,
                                  int most) {
    const QLayout* column = content->layout();
    const int total = column->hasHeightForWidth() ? column->heightForWidth(page.width())
                                                  : column->sizeHint().height();
    return std::clamp(page.height() - (total - box->height()), least, most);
}

}  // namespace ekyc
