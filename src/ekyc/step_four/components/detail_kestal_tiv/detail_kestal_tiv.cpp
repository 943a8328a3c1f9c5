/*
 * Lays out a fixed panel of text lines describing the package and paints its rounded background.
 * Each line is a row holding a fixed-size picture slot and wrapping text. Headings are bold and
 * carry the check picture; the other lines are regular and have no picture.
 */
#include "ekyc/step_four/components/detail_kestal_tiv/detail_kestal_tiv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/utils/ekyc_assets.h"

namespace ekyc {

DetailKestalTIV::DetailKestalTIV(QWidget* parent) : QWidget(parent) {
    // The 19-point sides and the 16-point top and bottom keep the text clear of the 16-point
    // rounded corners painted below.
    auto* column =
        EKycPageLayout::columnOf(this, {.left = 19, .top = 16, .right = 19, .bottom = 16});
    column->addWidget(new EKycMediumText(QStringLiteral("Gói dịch vụ Kestal TIV"), 14, 700, false,
                                         Qt::AlignLeft));
    column->addSpacing(22);
    addLine(column, QStringLiteral("Hạn mức giao dịch"), true);
    column->addSpacing(11);
    addLine(column,
            QStringLiteral("Nhận tiền và gửi vào tài khoản và gửi tiết kiệm: Không giới hạn"),
            false);
    column->addSpacing(8);
    addLine(column,
            QStringLiteral("Chuyển khoản hoặc thanh toán: Tối đa 50 triệu đồng/ lần/ngày và tối "
                           "đa 100 triệu đồng/ tháng"),
            false);
    column->addSpacing(8);
    addLine(column,
            QStringLiteral("Nếu có nhu cầu tăng hạn mức giao dịch, Quý khách vui lòng tới chi "
                           "nhánh Kestal"),
            false);
    column->addSpacing(16);
    addLine(column, QStringLiteral("Miễn phí duy trì dịch vụ"), true);
    column->addSpacing(16);
    addLine(column, QStringLiteral("Miễn phí chuyển khoản và giao dịch"), true);
    column->addSpacing(16);
    addLine(column, QStringLiteral("Miễn phí nhận OTP và Biến động số dư qua ứng dụng Kestal TIV"),
            true);
}

// A checked line is a bold heading with the check picture; the others are indented by the
// picture's box.
void DetailKestalTIV::addLine(QVBoxLayout* column, const QString& text, bool checked) {
    // The slot keeps its 16 by 11 size even without a picture, so regular lines start at the same
    // place as the headings' text.
    auto* mark = new QLabel();
    mark->setFixedSize(16, 11);
    mark->setScaledContents(true);
    if (checked) {
        mark->setPixmap(EKycAssets::pixmap(QStringLiteral("assets/images/ic_checked.png")));
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(20);
    // AlignTop keeps the check beside the first line when the text wraps.
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addWidget(new EKycMediumText(text, 14, checked ? 700 : 400, false, Qt::AlignLeft), 1);
    column->addLayout(row);
}

void DetailKestalTIV::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Only the fill is painted, and it covers the whole widget, so the 16-point corners round off
    // the widget's own corners.
    box.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(box, QColor::fromRgba(0x66D4D4D4));
}

}  // namespace ekyc
