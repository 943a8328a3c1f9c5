/*
 * Shows the success page after registration: an icon and title, a card filled from the finish
 * response, a note with a guide link, and a login button. On insertion it lays out once and starts
 * fetching a base URL in the background; the guide link is built on that URL, and the login button
 * opens a configured download address. The coroutines keep a QPointer to the page and check it
 * after their first wait, so page members are not read once the page is gone.
 */
#include "ekyc/success/ekyc_success.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ekyc/apis/api_helper.h"
#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_dashed_seperator.h"
#include "ekyc/components/ekyc_label_info.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_picture.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/helpers/link_helper.h"
#include "ekyc/utils/ekyc_config.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"

namespace ekyc {

namespace {

constexpr QRgb kDark = 0xFF2B343D;
constexpr QRgb kGreen = 0xFF00B74F;
constexpr QRgb kRed = 0xFFE10700;

// The href of the note's link. The slot on linkActivated ignores which href it was given and
// always opens the guide.
const QString kGuideLink = QStringLiteral("guide");

}  // namespace

EKycSuccess::EKycSuccess(FinishResponseModel finish) : finish_(std::move(finish)) {
    setObjectName(QStringLiteral("EKycSuccess"));
    setClearsFocusOnTap(true);
}

void EKycSuccess::onInserted() {
    layOut();
    // Not awaited: the page shows at once, and the guide link opens only after the URL has
    // arrived.
    platform::unawaited(loadBaseUrl());
}

void EKycSuccess::layOut() {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    column->addWidget(EKycPicture::of(QStringLiteral("assets/images/ic_success.png"), {160, 160}),
                      0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(makeTitle(), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(
        new EKycMediumText(QStringLiteral("Thông tin về hợp đồng đã được gửi tới email của bạn"),
                           14, 400, false, Qt::AlignHCenter));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(makeAccountCard()));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(makeNote()));
    column->addSpacing(24);
    login_ = new EKycButtonAction(QStringLiteral("Đăng nhập Kestal TIV"), true, false,
                                  [this] { platform::unawaited(launchUrl()); });
    column->addWidget(EKycPageLayout::betweenSides(login_));
    column->addSpacing(16);
    column->addStretch();

    EKycPageLayout::scrollBody(this, content);
}

QWidget* EKycSuccess::makeTitle() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(
        EKycPicture::of(QStringLiteral("assets/images/ic_check_success.png"), {26, 26}));
    auto* title = new EKycTextLine(QStringLiteral("Đăng ký thành công"), EKycFonts::kMedium, 18,
                                   700, QColor::fromRgba(kGreen));
    layout->addWidget(title);
    return row;
}

QWidget* EKycSuccess::makeAccountCard() {
    const auto& d = finish_.data;
    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("accountCard"));
    card->setStyleSheet(
        QStringLiteral("QFrame#accountCard { background: #FAFAFA; border-radius: 8px; }"));
    // 16-pixel padding on every side of the card's rows.
    auto* rows = EKycPageLayout::columnOf(card, {.left = 16, .top = 16, .right = 16, .bottom = 16});

    addRow(rows, QStringLiteral("Họ và tên"), d.fullName, kDark);
    addRow(rows, QStringLiteral("Số tài khoản"), d.accountNumber, kDark);
    // Optional rows are left out when the response sent an empty value.
    if (!d.fee.isEmpty()) {
        // Shown as the service sends it: no number formatting.
        addRow(rows, QStringLiteral("Phí mở tài khoản"), d.fee + QStringLiteral(" VND"), kGreen);
    }
    if (!d.van.isEmpty()) {
        addRow(rows, QStringLiteral("Số tài khoản thu phí"), d.van, kDark);
    }
    if (!d.timeOfHolding.isEmpty()) {
        addRow(rows, QStringLiteral("Giao dịch cần thanh toán trước "), d.timeOfHolding, kRed);
    }
    // The first dashed rule closes the account and fee rows; the second closes the login, limit
    // and card rows.
    addRule(rows);
    if (!d.razUserName.isEmpty()) {
        addRow(rows, QStringLiteral("Tên đăng nhập KestalTIV"), d.razUserName, kDark);
    }
    addRow(rows, QStringLiteral("Hạn mức giao dịch"), QStringLiteral("100.000.000 VND/Tháng"),
           kDark);
    addRow(rows, QStringLiteral("Thẻ đăng ký"),
           d.cardName.isEmpty() ? QStringLiteral("Không đăng ký") : d.cardName, kDark);
    addRule(rows);
    if (!d.addressReceiveCard.isEmpty()) {
        addRow(rows, QStringLiteral("Địa chỉ nhận thẻ"), d.addressReceiveCard, kDark);
    }
    if (!d.addressBranch.isEmpty()) {
        addRow(rows, QStringLiteral("Chi nhánh giao dịch"), d.addressBranch, kDark);
    }
    return card;
}

void EKycSuccess::addRow(QVBoxLayout* card, const QString& label, const QString& value,
                         QRgb colour) {
    card->addWidget(new EKycLabelInfo(label, value, QColor::fromRgba(colour)));
    // Every row and rule is followed by 16 pixels, so the card ends with that gap plus its
    // 16-pixel bottom padding.
    card->addSpacing(16);
}

void EKycSuccess::addRule(QVBoxLayout* card) {
    card->addWidget(new EKycDashedSeperator());
    card->addSpacing(16);
}

QWidget* EKycSuccess::makeNote() {
    note_ = new QLabel();
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    // Rich text is needed for the span colour and the link.
    note_->setTextFormat(Qt::RichText);
    // Lets the mouse activate the link, which emits linkActivated.
    note_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Only the note's plain text is escaped, so none of its characters can be read as markup,
    // while the span and link markup around it stay live.
    note_->setText(
        QStringLiteral("<span style=\"color:#2B343D\">") +
        QStringLiteral("Lưu ý: Tài khoản số đẹp, dịch vụ ngân hàng điện tử chỉ được mở và kích "
                       "hoạt sau khi quý khách đăng ký và thanh toán đầy đủ phí mở tài khoản "
                       "số đẹp.")
            .toHtmlEscaped() +
        QStringLiteral("</span><a href=\"%1\" style=\"color:#00B74F; text-decoration:underline\">")
            .arg(kGuideLink) +
        QStringLiteral(" Xem hướng dẫn</a>"));
    connect(note_, &QLabel::linkActivated, this,
            [this] { platform::unawaited(openSupportLink()); });
    return note_;
}

QCoro::Task<> EKycSuccess::loadBaseUrl() {
    QPointer<EKycSuccess> self(this);
    // self was taken before this wait because the page may be deleted while the request runs.
    const QString url = co_await ApiHelper::getUrl();
    if (!self) {
        co_return;
    }
    supportBaseUrl_ = url;
    // Marks the URL as arrived; openSupportLink opens nothing until this is set.
    isSupportBaseUrlLoaded_ = true;
}

QCoro::Task<> EKycSuccess::openSupportLink() {
    QPointer<EKycSuccess> self(this);
    const platform::BuildContext page = context();
    // Built at the tap, before any wait, from whatever base URL is stored at that moment.
    const QUrl guide(supportBaseUrl_ + QStringLiteral("tutorial"));
    const QString failure = QStringLiteral("Lỗi không tìm thấy Đường dẫn");
    // Asked even before the base URL has loaded; a negative answer ends the coroutine at once.
    if (!co_await LinkHelper::canOpen(page, guide, failure)) {
        co_return;
    }
    // Opens only if the page still exists and the base URL has arrived; otherwise the tap ends
    // here.
    if (self && isSupportBaseUrlLoaded_) {
        co_await LinkHelper::open(page, guide, failure);
    }
}

QCoro::Task<> EKycSuccess::launchUrl() {
    // Returns the helper's task rather than awaiting it, so context() and the configured URL are
    // read at the moment of the tap.
    return LinkHelper::launch(context(), QUrl(EKycConfig::appDownloadUrl()),
                              QStringLiteral("Lỗi không tìm thấy Kestal TIV"));
}

}  // namespace ekyc
