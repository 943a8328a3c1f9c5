/*
 * Builds the step-three introduction page: a heading, a card picture, the rules in a bordered
 * scrolling text box that ends with a link to the general terms, a prompt and a start button that
 * pushes the front-camera page. onInserted builds the content once and hands it to the page
 * layout's scroll body. fitRules then runs right away and again on every resize. On a short screen
 * it shrinks first the picture and then the rules box, each between fixed bounds. card_ keeps the
 * full-size scaled pixmap, so every shrink starts from it and not from an already reduced copy.
 */
#include "ekyc/step_three/ekyc_step_three.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/helpers/link_helper.h"
#include "ekyc/step_three/ekyc_step_three_front_camera.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_config.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/async/unawaited.h"
#include "platform/ui/navigator.h"
#include "platform/ui/touch_scroll.h"

namespace ekyc {

namespace {

const QString kRuleOne = QStringLiteral(
    "• Không sử dụng CMND/CCCD giả mạo, không chính chủ. Khách hàng chịu hoàn toàn trách nhiệm "
    "trước pháp luật về hình ảnh CMND/CCCD và các thông tin đã cung cấp.");
const QString kRuleTwo = QStringLiteral(
    "• Không được cho thuê, cho mượn tài khoản/thẻ ghi nợ, hoặc sử dụng tài khoản/thẻ ghi nợ "
    "của mình để thực hiện các giao dịch bất hợp pháp.");
const QString kRuleThree = QStringLiteral(
    "• Không được sử dụng tài khoản thanh toán/thẻ ghi nợ để thực hiện các giao dịch nhằm mục "
    "đích rửa tiền, tài trợ khủng bố, lừa đảo, gian lận hoặc các hành vi vi phạm pháp luật "
    "khác. Đồng thời, Quý khách đảm bảo tuân thủ đầy đủ các trách nhiệm, nghĩa vụ theo Hợp "
    "đồng mở và sử dụng TKTT ký kết với Kestal, bao gồm");
// The spaces are part of the anchor text and keep it apart from the last word of kRuleThree, to
// which it is appended.
const QString kTermsLink = QStringLiteral(" Điều kiện giao dịch chung ");

// The asset is scaled to this width. Its height then follows the asset's aspect ratio and becomes
// the picture's largest height.
constexpr int kPictureWidth = 272;
// The rules box's height when the screen has room for it. fitRules lowers it as far as
// kLeastRulesHeight.
constexpr int kRulesHeight = 248;
// Five lines of the rules: enough to show that the box holds more.
constexpr int kLeastRulesHeight = 120;

// Wraps already escaped html in a paragraph whose only margin is at the bottom, in pixels:
// paragraph("a", 10) gives <p style="margin:0 0 10px 0;">a</p>. The rules use 10 between
// paragraphs and 0 after the last.
QString paragraph(const QString& html, int bottomMargin) {
    return QStringLiteral("<p style=\"margin:0 0 %1px 0;\">%2</p>").arg(bottomMargin).arg(html);
}

}  // namespace

// Widgets are made in onInserted, not here, so fitRules finds content_ null until then.
EKycStepThree::EKycStepThree() {
    setObjectName(QStringLiteral("EKycStepThree"));
    EKycPageLayout::whiteBackground(this);
}

void EKycStepThree::onInserted() {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    EKycPageLayout::addHead(column, 3);
    column->addSpacing(9);

    // card_ keeps this full-width version: its height is the upper bound in fitRules, and three
    // fifths of it the lower bound.
    card_ = EKycAssets::pixmap(QStringLiteral("assets/images/ic_step_three_cccd.png"))
                .scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    picture_ = new QLabel();
    picture_->setPixmap(card_);
    // Fixed so the layout reserves exactly the picture's height. fitRules always changes the
    // pixmap and this height together.
    picture_->setFixedHeight(card_.height());
    picture_->setAlignment(Qt::AlignCenter);
    column->addWidget(picture_);
    column->addSpacing(10);

    auto* ensure = new EKycMediumText(
        QStringLiteral("Để thông tin nhận diện được chính xác bạn vui lòng đảm bảo"), 14, 400,
        false, Qt::AlignHCenter);
    ensure->setColour(EKycColors::dark());
    column->addWidget(EKycPageLayout::betweenSides(ensure));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(makeRules()));
    column->addSpacing(16);

    auto* pressStart =
        new QLabel(QStringLiteral("Nhấn <span style=\"font-family:'%1'; font-weight:700\">Bắt đầu "
                                  "thực hiện việc xác thực "
                                  "thông tin</span>")
                       .arg(EKycFonts::family(EKycFonts::kBold)));
    pressStart->setTextFormat(Qt::RichText);
    pressStart->setWordWrap(true);
    pressStart->setAlignment(Qt::AlignHCenter);
    pressStart->setFont(EKycFonts::font(EKycFonts::kMedium, 14));
    pressStart->setStyleSheet(QStringLiteral("color: #2B343D;"));
    column->addWidget(EKycPageLayout::betweenSides(pressStart));
    column->addSpacing(16);

    // The mounted check keeps a tap that arrives after the page has left its navigator from
    // pushing anything.
    start_ = new EKycButtonAction(QStringLiteral("Bắt đầu"), true, false, [this] {
        if (isMounted()) {
            navigator()->push(new EKycStepThreeFrontCamera());
        }
    });
    column->addWidget(EKycPageLayout::betweenSides(start_));
    column->addSpacing(16);
    column->addStretch();

    // content_ is set only once every widget exists. Until then fitRules, which resizeEvent also
    // calls, returns at once.
    content_ = content;
    EKycPageLayout::scrollBody(this, content);
    // Run after scrollBody, so the first layout already uses the heights fitted to the current
    // page size.
    fitRules();
}

void EKycStepThree::resizeEvent(QResizeEvent* event) {
    platform::Page::resizeEvent(event);
    // Each resize fits again after the base class has handled the event.
    fitRules();
}

void EKycStepThree::fitRules() {
    if (!content_) {
        return;
    }
    // On a short screen the picture gives up height first, then the rules box, whose text stays
    // whole a scroll away.
    const int pictureHeight = EKycPageLayout::fittingHeight(content_, picture_, size(),
                                                            card_.height() * 3 / 5, card_.height());
    // The pixmap is rescaled only when the height changes, and always from card_, so repeated
    // resizes never compound the loss of quality. Scaling by height keeps the aspect ratio.
    if (pictureHeight != picture_->height()) {
        picture_->setPixmap(card_.scaledToHeight(pictureHeight, Qt::SmoothTransformation));
        picture_->setFixedHeight(pictureHeight);
    }
    // Between 120 and 248 px; text that does not fit scrolls inside the box.
    rules_->setFixedHeight(
        EKycPageLayout::fittingHeight(content_, rules_, size(), kLeastRulesHeight, kRulesHeight));
}

// Sets rules_ as a side effect, and fitRules needs it, so this must run before fitRules.
QTextBrowser* EKycStepThree::makeRules() {
    rules_ = new QTextBrowser();
    rules_->setObjectName(QStringLiteral("rules"));
    // Without this the browser would try to follow the "terms" href itself; with it, a click only
    // emits anchorClicked.
    rules_->setOpenLinks(false);
    platform::TouchScroll::enable(rules_);
    rules_->setFixedHeight(kRulesHeight);
    rules_->setFont(EKycFonts::font(EKycFonts::kMedium, 16, 400));
    rules_->setStyleSheet(
        QStringLiteral("#rules { background: white; color: #2B343D; border: 1px solid #C4C4C4;"
                       " border-radius: 16px; padding: 16px 10px; }"));
    // Each rule is escaped before it is inserted, so its characters stay text. The anchor markup
    // is added after escaping, so it stays markup, and only its own text is escaped.
    rules_->setHtml(paragraph(kRuleOne.toHtmlEscaped(), 10) +
                    paragraph(kRuleTwo.toHtmlEscaped(), 10) +
                    paragraph(kRuleThree.toHtmlEscaped() +
                                  QStringLiteral("<a href=\"terms\" style=\"color:#00B74F;"
                                                 " text-decoration:underline;\">%1</a>")
                                      .arg(kTermsLink.toHtmlEscaped()),
                              0));
    // Any anchor click opens the general terms, whatever its href. The task starts and is not
    // awaited.
    connect(rules_, &QTextBrowser::anchorClicked, this, [this] { platform::unawaited(openUrl()); });
    return rules_;
}

// The URL comes from the config and not from the clicked anchor. The third argument is the message
// LinkHelper gets for when no page is found.
QCoro::Task<> EKycStepThree::openUrl() {
    return LinkHelper::launch(context(), QUrl(EKycConfig::generalTermsUrl()),
                              QStringLiteral("Lỗi không tìm thấy trang web"));
}

}  // namespace ekyc
