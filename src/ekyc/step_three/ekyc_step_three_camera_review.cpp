/*
 * Lays out the review page shared by both card sides and leaves the side-specific parts to
 * subclasses: addRows, clearPicture and nextPage. onInserted puts a title, the picture, a grey
 * information box, a note and two equal buttons into a content widget and gives it to the scroll
 * body. fitPicture runs at once and on every resize. "Chụp lại" clears the side's picture and pops
 * back to the camera. "Tiếp tục" pushes whatever page nextPage returns.
 */
#include "ekyc/step_three/ekyc_step_three_camera_review.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_button_action_no_bg.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_three/ekyc_step_three_picture.h"
#include "ekyc/utils/ekyc_colors.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

// Horizontal room left beside the picture: on a 360 px wide page the picture is 244 px wide.
constexpr int kPictureInset = 116;
// The picture's height when the screen has room; fitPicture lowers it as far as
// kLeastPictureHeight.
constexpr int kPictureHeight = 160;
// A card of a narrow screen's picture width needs no more.
constexpr int kLeastPictureHeight = 100;

}  // namespace

// Only subclasses construct this page. The image is kept until onInserted shows it.
EKycStepThreeCameraReview::EKycStepThreeCameraReview(platform::RgbImage image, QString title)
    : image_(std::move(image)), title_(std::move(title)) {
    EKycPageLayout::whiteBackground(this);
}

// A new line on each call, because one widget can sit in only one layout.
QWidget* EKycStepThreeCameraReview::divider() {
    auto* line = new QFrame();
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #F3F3F3;"));
    return line;
}

void EKycStepThreeCameraReview::onInserted() {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    column->addSpacing(47);
    auto* title = new EKycMediumText(title_, 16, 600, false, Qt::AlignCenter);
    title->setColour(EKycColors::dark());
    title->setObjectName(QStringLiteral("title"));
    // A title that wraps on a narrow screen keeps clear of its edges.
    column->addWidget(EKycPageLayout::betweenSides(title));
    column->addSpacing(16);

    picture_ = new EKycStepThreePicture(EKycStepThreePicture::Fit::Contain, 8);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setPicture(image_);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(16);

    column->addWidget(EKycPageLayout::betweenSides(makeInformationBox()));
    column->addSpacing(16);
    auto* note =
        new EKycMediumText(QStringLiteral("Vui lòng xác nhận để đảm bảo thông tin chính xác"), 14,
                           400, true, Qt::AlignLeft);
    note->setColour(EKycColors::dark());
    note->setContentsMargins(16, 0, 16, 0);
    column->addWidget(note);
    column->addSpacing(16);
    column->addStretch(1);
    column->addWidget(makeButtons());
    column->addStretch(1);
    // A short screen scrolls instead of squeezing the rows; a tall one centres the buttons.
    content_ = content;
    EKycPageLayout::scrollBody(this, content);
    // Run after scrollBody, so the first layout already uses the fitted picture size.
    fitPicture();
}

void EKycStepThreeCameraReview::resizeEvent(QResizeEvent* event) {
    platform::Page::resizeEvent(event);
    fitPicture();
}

void EKycStepThreeCameraReview::fitPicture() {
    if (!picture_) {
        return;
    }
    // On a short screen the picture gives up height first, so that the first view still shows
    // "Chụp lại" and "Tiếp tục".
    picture_->setFixedWidth(qMax(0, width() - kPictureInset));
    picture_->setFixedHeight(EKycPageLayout::fittingHeight(content_, picture_, size(),
                                                           kLeastPictureHeight, kPictureHeight));
}

QWidget* EKycStepThreeCameraReview::makeInformationBox() {
    auto* box = new QFrame();
    box->setObjectName(QStringLiteral("informationBox"));
    box->setStyleSheet(
        QStringLiteral("#informationBox { background: #F6F6F6; border: 1px solid #F6F6F6; "
                       "border-radius: 14px; }"));
    auto* rows = EKycPageLayout::columnOf(box, {.left = 16, .top = 16, .right = 16, .bottom = 16});
    // addRows is virtual and is called here from onInserted, not from the constructor, so the
    // subclass's override is the one that runs.
    addRows(rows);
    return box;
}

QWidget* EKycStepThreeCameraReview::makeButtons() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(20);
    // clearPicture runs before the mounted check, so the holder's picture is cleared even when the
    // page can no longer pop.
    retake_ = new EKycButtonActionNoBg(QStringLiteral("Chụp lại"), [this] {
        clearPicture();
        if (isMounted()) {
            navigator()->pop();
        }
    });
    continue_ = new EKycButtonAction(QStringLiteral("Tiếp tục"), true, false, [this] {
        if (isMounted()) {
            // nextPage is called on every tap and so builds a fresh page each time.
            navigator()->push(nextPage());
        }
    });
    // Both buttons are 48 px high. Equal stretches split the row's width between them after the 16
    // px margins and the 20 px gap.
    retake_->setFixedHeight(48);
    continue_->setFixedHeight(48);
    layout->addWidget(retake_, 1);
    layout->addWidget(continue_, 1);
    return row;
}

}  // namespace ekyc
