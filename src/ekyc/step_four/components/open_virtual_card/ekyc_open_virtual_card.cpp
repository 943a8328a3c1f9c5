/*
 * Lays out the yes/no virtual-card question with its error line, a card title, the
 * security-question drop-down, the answer field and its error line, then applies an empty State.
 * Every user action goes straight out through the matching callback when that callback is set.
 * setState is the only path that writes errors, the chosen option and the answer, so the page is
 * expected to push a new State back. The shown-error getters and firstFault read back what is
 * currently displayed.
 */
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"

#include <QVBoxLayout>

#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/titles/ekyc_step_four_title_with_card.h"
#include "ekyc/step_four/ekyc_step_four_options.h"

namespace ekyc {

namespace {

// The red line 8 below a control, with the left gap only.
QWidget* errorRow(EKycTextLine* text) {
    // The 8-point top margin puts the red line below its control; only a 16-point left gap is
    // added around it.
    text->setContentsMargins(0, 8, 0, 0);
    return EKycPageLayout::padded(text, {.left = 16});
}

// Maps a stored question code to its drop-down id; an empty or unknown code gives 0, the id the
// drop-down starts on.
int questionIndexOf(const QString& secretQuestion) {
    for (const auto& option : EKycStepFourOptions::secretQuestionOptions()) {
        if (option.value == secretQuestion) {
            return option.id;
        }
    }
    return 0;
}

}  // namespace

EKycOpenVirtualCard::EKycOpenVirtualCard(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
    auto* column = EKycPageLayout::columnOf(this);
    column->addWidget(EKycPageLayout::padded(
        new EKycMediumText(QStringLiteral("Tôi muốn nhận thêm thẻ phi vật lý (Thẻ ảo) không?"), 14,
                           400, false, Qt::AlignLeft),
        {.left = 16}));
    column->addSpacing(16);

    // The last argument, -1, leaves no option selected at first.
    question_ = new EKycCheckedButtons(
        EKycStepFourOptions::yesNoOptions(),
        [this](const EKycCheckedButtonModel& option) {
            if (callbacks_.onVirtualCardPicked) {
                callbacks_.onVirtualCardPicked(option.index);
            }
        },
        -1);
    column->addWidget(EKycPageLayout::betweenSides(question_));
    virtualCardError_ = EKycTextLine::errorLine();
    virtualCardErrorRow_ = errorRow(virtualCardError_);
    column->addWidget(virtualCardErrorRow_);
    column->addSpacing(16);

    column->addWidget(EKycPageLayout::betweenSides(
        new EKycStepFourTitleWithCard(QStringLiteral("Thông tin kích hoạt thẻ"))));
    column->addSpacing(16);
    column->addWidget(EKycPageLayout::betweenSides(new EKycMediumText(
        QStringLiteral("Lựa chọn câu hỏi bảo mật"), 14, 400, false, Qt::AlignLeft)));
    column->addSpacing(16);
    // Starts on id 0; a pick goes through onSecurityQuestionPicked, which looks up the code for
    // that id.
    securityQuestion_ = new EKycDropDownButton(EKycStepFourOptions::secretQuestionOptions(), 0,
                                               [this](int id) { onSecurityQuestionPicked(id); });
    column->addWidget(EKycPageLayout::betweenSides(securityQuestion_));
    column->addSpacing(16);

    EKycEditText::Options answer;
    answer.title = QStringLiteral("Nhập câu trả lời");
    answer.hintText = QStringLiteral("Nhập thông tin");
    // The field stops input at 35 characters.
    answer.maxLength = 35;
    answer.callback = [this](const QString& text) {
        if (callbacks_.onAnswerChanged) {
            callbacks_.onAnswerChanged(text);
        }
    };
    answer_ = new EKycEditText(answer);
    column->addWidget(EKycPageLayout::betweenSides(answer_));
    answerError_ = EKycTextLine::errorLine();
    answerErrorRow_ = errorRow(answerError_);
    column->addWidget(answerErrorRow_);
    // Defaults: nothing chosen, both error rows hidden, answer hidden until isLeadInfoLoaded is
    // true.
    setState(State{});
}

void EKycOpenVirtualCard::setState(const State& state) {
    question_->setSelectedIndex(state.openVirtualCard);
    virtualCardError_->setText(state.errorVirtualCard);
    // An empty message hides the whole row, so no blank 8-point gap is left.
    virtualCardErrorRow_->setVisible(!state.errorVirtualCard.isEmpty());
    // The drop-down shows the question the request holds, the one the submission sends.
    securityQuestion_->setSelectedIndex(questionIndexOf(state.secretQuestion));
    // Hides the answer field's parent widget rather than the field alone.
    answer_->parentWidget()->setVisible(state.isLeadInfoLoaded);
    // The text is written even while the field is hidden.
    answer_->setText(state.answerQuestion);
    answerError_->setText(state.answerError);
    answerErrorRow_->setVisible(!state.answerError.isEmpty());
}

QString EKycOpenVirtualCard::shownVirtualCardError() const {
    // isHidden reflects the explicit hide from setState, so the result is right even while the
    // page is off screen, where isVisible would be false.
    return virtualCardErrorRow_->isHidden() ? QString() : virtualCardError_->text();
}

QString EKycOpenVirtualCard::shownAnswerError() const {
    return answerErrorRow_->isHidden() ? QString() : answerError_->text();
}

QWidget* EKycOpenVirtualCard::firstFault() const {
    // The question is checked first, so with both errors shown it is the one returned.
    if (!shownVirtualCardError().isEmpty()) {
        return question_;
    }
    return shownAnswerError().isEmpty() ? nullptr : answer_;
}

void EKycOpenVirtualCard::onSecurityQuestionPicked(int id) {
    // An id that matches no option is ignored; neither the drop-down nor the callback is touched.
    for (const auto& option : EKycStepFourOptions::secretQuestionOptions()) {
        if (option.id == id) {
            securityQuestion_->setSelectedIndex(id);
            if (callbacks_.onSecretQuestionPicked) {
                callbacks_.onSecretQuestionPicked(option.value);
            }
            return;
        }
    }
}

}  // namespace ekyc
