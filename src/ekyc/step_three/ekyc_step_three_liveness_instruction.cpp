/*
 * Builds the instruction page shown before the face video: a heading, a looping animation, what
 * the customer should make sure of, a rich-text line naming the start button, and the start button
 * itself. The constructor only names the page and gives it a white background. The content column
 * is built in onInserted and handed to EKycPageLayout::scrollBody as the page body. The start
 * button is kept in start_ for startButton(), and its tap pushes a new EKycStepThreeLiveness page.
 */
#include "ekyc/step_three/ekyc_step_three_liveness_instruction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/step_three/ekyc_step_three_liveness.h"
#include "ekyc/utils/ekyc_assets.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"
#include "platform/ui/navigator.h"

namespace ekyc {

namespace {

// Every plain text line of the page goes through here, so all of them share the dark colour. Size,
// weight and alignment come from the caller, for example 16, 400 and centred for the sub-heading.
EKycMediumText* text(const QString& content, int size, int weight, Qt::Alignment alignment) {
    auto* line = new EKycMediumText(content, size, weight, false, alignment);
    line->setColour(EKycColors::dark());
    return line;
}

// This is the page's only rich-text line. The button's name sits in a span that names the bold
// family explicitly, while the rest of the line takes the medium 14 font set on the label. It has
// a left margin of 16 and no right margin, unlike the centred lines.
QLabel* pressStartLine() {
    auto* line = new QLabel(
        QStringLiteral("Nhấn <span style=\"font-family:'%1'; font-weight:700\">Bắt đầu</span>"
                       " thực hiện việc xác thực thông tin")
            .arg(EKycFonts::family(EKycFonts::kBold)));
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(true);
    line->setFont(EKycFonts::font(EKycFonts::kMedium, 14));
    line->setStyleSheet(QStringLiteral("color: #2B343D;"));
    line->setContentsMargins(16, 0, 0, 0);
    return line;
}

}  // namespace

EKycStepThreeLivenessInstruction::EKycStepThreeLivenessInstruction() {
    setObjectName(QStringLiteral("EKycStepThreeLivenessInstruction"));
    EKycPageLayout::whiteBackground(this);
}

void EKycStepThreeLivenessInstruction::onInserted() {
    auto* content = new QWidget();
    auto* column = EKycPageLayout::columnOf(content);
    EKycPageLayout::addHead(column, 3);
    column->addSpacing(9);
    column->addWidget(text(QStringLiteral("3.3   Quay Video"), 16, 400, Qt::AlignHCenter));

    auto* animation = new QLabel();
    animation->setObjectName(QStringLiteral("animation"));
    QMovie* movie =
        EKycAssets::movie(QStringLiteral("assets/images/liveness_instruction.gif"), animation);
    // An invalid size leaves the movie's frames at their own size. The label's fixed width of 300
    // then bounds the space the animation takes, with the frame centred inside it.
    movie->setScaledSize(QSize());
    animation->setMovie(movie);
    animation->setFixedWidth(300);
    animation->setAlignment(Qt::AlignCenter);
    movie->start();
    column->addWidget(animation, 0, Qt::AlignHCenter);
    column->addSpacing(27);

    auto* ensure =
        text(QStringLiteral("Để thông tin nhận diện được chính xác bạn vui lòng đảm bảo"), 14, 400,
             Qt::AlignHCenter);
    ensure->setContentsMargins(16, 0, 16, 0);
    column->addWidget(ensure);
    column->addSpacing(9);
    auto* list = text(QStringLiteral("1. Nhìn thẳng camera và cử động nhẹ\n"
                                     "2. Không đeo kính, khẩu trang để đạt kết quả tốt nhất"),
                      14, 400, Qt::AlignHCenter);
    // A line that wraps on a narrow screen keeps clear of both edges.
    list->setContentsMargins(16, 0, 16, 0);
    column->addWidget(list);
    column->addSpacing(9);
    column->addWidget(pressStartLine());
    column->addSpacing(24);

    // The handler checks isMounted first, so a tap that arrives after this page has left pushes
    // nothing. Each accepted tap pushes a fresh liveness page over this one.
    start_ = new EKycButtonAction(QStringLiteral("Bắt đầu"), true, false, [this] {
        if (isMounted()) {
            navigator()->push(new EKycStepThreeLiveness());
        }
    });
    column->addWidget(EKycPageLayout::betweenSides(start_));
    column->addSpacing(16);
    column->addStretch();

    EKycPageLayout::scrollBody(this, content);
}

}  // namespace ekyc
