/*
 * Shows a full-screen confirmation card that is built when the page is inserted and placed in a
 * scroll body, centred between stretches. The card holds a heading, a rule, rich-text declaration
 * paragraphs whose links carry keys instead of addresses, and two buttons. A clicked link is
 * matched by its key: the contract opens a page and each terms key opens its configured URL.
 * Confirm starts the notifier's signing-OTP request, and build shows its progress on the button.
 */
#include "ekyc/step_four/ekyc_step_four_confirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/helpers/link_helper.h"
#include "ekyc/step_four/ekyc_contract.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/utils/ekyc_config.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "ekyc/utils/ekyc_screen_size.h"
#include "platform/async/unawaited.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

const QString kAccountTerms = QStringLiteral("account_terms");
const QString kDebitCardTerms = QStringLiteral("debit_card_terms");
const QString kEBankingTerms = QStringLiteral("e_banking_terms");
const QString kContract = QStringLiteral("contract");

// Escapes text for the rich-text labels; the bullet goes through it too.
QString plain(const QString& text) {
    return text.toHtmlEscaped();
}

// Only the visible text is escaped. The key goes into href unchanged, and onLink compares it with
// the same constants.
QString link(const QString& key, const QString& text) {
    return QStringLiteral(
               "<a href=\"%1\" style=\"color:#00B74F; text-decoration:underline\">%2</a>")
        .arg(key, text.toHtmlEscaped());
}

}  // namespace

// Opaque ARGB colour for the area around the card.
EKycStepFourConfirm::EKycStepFourConfirm() : Page(platform::PageKind::FullscreenDialog) {
    setObjectName(QStringLiteral("EKycStepFourConfirm"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(0xFF2B343D));
    setPalette(colours);
}

void EKycStepFourConfirm::onInserted() {
    layOut();
}

void EKycStepFourConfirm::layOut() {
    auto* content = new QWidget();
    auto* page = new QVBoxLayout(content);
    // The card is 0.9 of the screen wide; centred by equal margins, since a layout asks a
    // centred item for its height at the full width.
    EKycScreenSize::follow(content, [page](QSize screen) {
        // For a 375-pixel screen, 0.9 × 375 = 337.5 rounds to 338, and (375 − 338) / 2 = 18 pixels
        // on each side. Integer division can leave the card one pixel wider than 338.
        const int side = (screen.width() - qRound(screen.width() * 0.9)) / 2;
        page->setContentsMargins(side, 0, side, 0);
    });
    // The stretches above and below centre the card vertically when it is shorter than the screen.
    page->addStretch();
    page->addWidget(makeCard());
    page->addStretch();
    // A card taller than a small phone scrolls instead of being squeezed.
    EKycPageLayout::scrollBody(this, content);
}

QWidget* EKycStepFourConfirm::makeCard() {
    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("confirmCard"));
    card->setStyleSheet(
        QStringLiteral("QFrame#confirmCard { background: #FFFFFF; border-radius: 20px; }"));
    auto* column = EKycPageLayout::columnOf(card, {.top = 20, .bottom = 24});

    column->addWidget(
        new EKycMediumText(QStringLiteral("Xác nhận thông tin"), 18, 700, false, Qt::AlignHCenter));
    column->addSpacing(8);
    auto* rule = new QFrame();
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #A7ADB2;"));
    column->addWidget(rule);
    column->addSpacing(16);

    const QString bullet = plain(QStringLiteral("•"));
    // The first entry is the heading without a bullet. Link texts start with a blank, which
    // pre-wrap in addParagraph keeps.
    const QList<QString> declarations{
        plain(QStringLiteral("Tôi xác nhận")),
        bullet + plain(QStringLiteral(
                     " Tôi là người duy nhất kiểm soát các hoạt động và hưởng lợi từ tài khoản")),
        bullet + plain(QStringLiteral(" Đã đọc và đồng ý với các Điều kiện giao dịch chung về")) +
            link(kAccountTerms, QStringLiteral(" Tài khoản thanh toán")) +
            plain(QStringLiteral(", ")) + link(kDebitCardTerms, QStringLiteral(" Thẻ ghi nợ")) +
            plain(QStringLiteral(" và ")) +
            link(kEBankingTerms, QStringLiteral(" Dịch vụ ngân hàng điện tử")),
        bullet + plain(QStringLiteral(" Đã đọc và đồng ý với các nội dung")) +
            link(kContract, QStringLiteral(" Giấy đăng ký kiêm hợp đồng")) +
            plain(QStringLiteral(". Bằng việc bấm Xác nhận Tôi đồng ý với các nội dung nêu trên")),
    };
    // The 4-pixel gap goes only between paragraphs, none before the first.
    for (int i = 0; i < declarations.size(); ++i) {
        if (i > 0) {
            column->addSpacing(4);
        }
        column->addWidget(EKycPageLayout::betweenSides(addParagraph(declarations[i])));
    }

    column->addSpacing(24);
    // The press starts the request without waiting. isRegisteringOtp turns away repeated presses
    // while one is out.
    confirm_ = new EKycButtonAction(QStringLiteral("Xác nhận"), true, false, [this] {
        platform::unawaited(read<EKycStepFourNotifier>()->registerOTPFinalStep(context()));
    });
    column->addWidget(EKycPageLayout::betweenSides(confirm_));
    column->addSpacing(8);
    // Going back only while the page is still mounted keeps a late press from popping another
    // page.
    cancel_ = new EKycButtonActionNoBg(QStringLiteral("Hủy"), [this] {
        if (isMounted()) {
            navigator()->back();
        }
    });
    column->addWidget(EKycPageLayout::betweenSides(cancel_));
    return card;
}

// Each paragraph is stored in order, so paragraphs() returns the declarations as they appear.
QLabel* EKycStepFourConfirm::addParagraph(const QString& html) {
    auto* paragraph = new QLabel();
    paragraph->setWordWrap(true);
    paragraph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paragraph->setFont(EKycFonts::font(EKycFonts::kMedium, 14, 400));
    paragraph->setTextFormat(Qt::RichText);
    paragraph->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Blanks at the edges of the links are part of the texts: keep them all.
    paragraph->setText(QStringLiteral("<span style=\"color:#2B343D; white-space:pre-wrap\">") +
                       html + QStringLiteral("</span>"));
    // Clicks on anchors arrive here as the href key, not as a URL to open.
    connect(paragraph, &QLabel::linkActivated, this, &EKycStepFourConfirm::onLink);
    paragraphs_ << paragraph;
    return paragraph;
}

void EKycStepFourConfirm::build() {
    // The spinner follows the request for the signing OTP while it runs.
    confirm_->setLoading(watch<EKycStepFourNotifier>()->isRegisteringOtp());
}

// An unmounted page can always go; a mounted one is held while the OTP request is out.
bool EKycStepFourConfirm::canLeave() const {
    // The OTP page for the signing code opens over this page.
    return !isMounted() || !read<EKycStepFourNotifier>()->isRegisteringOtp();
}

void EKycStepFourConfirm::onLink(const QString& link) {
    if (link == kContract) {
        // The contract page is pushed only under the same condition that lets this page be left.
        if (canLeave()) {
            navigator()->push(new EKycContract());
        }
    } else if (link == kAccountTerms) {
        platform::unawaited(openUrl(EKycConfig::currentAccountTermsUrl()));
    } else if (link == kDebitCardTerms) {
        platform::unawaited(openUrl(EKycConfig::debitCardTermsUrl()));
    } else if (link == kEBankingTerms) {
        platform::unawaited(openUrl(EKycConfig::eBankingTermsUrl()));
    }
}

// LinkHelper is given the message to show when the URL cannot be opened.
QCoro::Task<> EKycStepFourConfirm::openUrl(QString address) {
    return LinkHelper::launch(context(), QUrl(address),
                              QStringLiteral("Lỗi không tìm thấy Kestal TIV"));
}

}  // namespace ekyc
