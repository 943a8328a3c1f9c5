/*
 * Shows the length buttons in one row inside a touch-scrollable area. The model whose index equals
 * the selected index gets the filled kind of button, and every other model gets the outlined kind.
 * rebuild makes the row, called from the constructor and from setModels when the list or the
 * choice changed. A tap only reaches the shared callback; the filled button moves only when
 * setModels is later called with a new index. The widget has no layout of its own and sets its
 * scroll area's geometry on each resize.
 */
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_buttons.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action.h"
#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_action_no_bg.h"
#include "platform/log/debug_log.h"
#include "platform/ui/touch_scroll.h"

namespace ekyc {

namespace {

constexpr int kLeadingGap = 37;
constexpr int kGap = 16;

// Compares field by field in order, so the same buttons in another order count as different.
bool sameModels(const QList<EKycStepTwoSelectButtonModel>& a,
                const QList<EKycStepTwoSelectButtonModel>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].index != b[i].index || a[i].title != b[i].title || a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

}  // namespace

EKycStepTwoSelectButtons::EKycStepTwoSelectButtons(QList<EKycStepTwoSelectButtonModel> models,
                                                   int selectedIndex, ChangeCallback onChanged,
                                                   QWidget* parent)
    : QWidget(parent),
      models_(std::move(models)),
      selectedIndex_(selectedIndex),
      onChanged_(std::move(onChanged)),
      area_(new QScrollArea(this)),
      content_(new QWidget()),
      row_(new QHBoxLayout(content_)) {
    setObjectName(QStringLiteral("EKycStepTwoSelectButtons"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    area_->setFrameShape(QFrame::NoFrame);
    // Wider than a narrow screen: the row slides under the finger.
    platform::TouchScroll::enable(area_);
    area_->setWidgetResizable(true);
    area_->setWidget(content_);
    area_->viewport()->setAutoFillBackground(false);
    // The width follows the page, not the buttons; the height stays at the size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (const auto& model : models_) {
        // Every model is written to the debug log once, at construction.
        platform::DebugLog::print(QStringLiteral("id: ") + QString::number(model.index));
        platform::DebugLog::print(QStringLiteral("name: ") + model.title);
        platform::DebugLog::print(QStringLiteral("value: ") + model.value);
    }
    rebuild();
}

void EKycStepTwoSelectButtons::setModels(const QList<EKycStepTwoSelectButtonModel>& models,
                                         int selectedIndex) {
    // Unchanged input returns early, which saves deleting and remaking every button.
    if (selectedIndex == selectedIndex_ && sameModels(models, models_)) {
        return;
    }
    models_ = models;
    selectedIndex_ = selectedIndex;
    rebuild();
}

QSize EKycStepTwoSelectButtons::sizeHint() const {
    return content_->sizeHint();
}

void EKycStepTwoSelectButtons::resizeEvent(QResizeEvent* event) {
    // No layout of its own: the row's width is the page's, whatever the buttons need.
    area_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void EKycStepTwoSelectButtons::rebuild() {
    // takeAt(0) hands back items until the layout is empty. Deleting an item leaves its widget
    // alive, so the buttons themselves are deleted next through buttons_.
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item;
    }
    qDeleteAll(buttons_);
    buttons_.clear();
    row_->addSpacing(kLeadingGap);
    for (const auto& model : models_) {
        QWidget* button = nullptr;
        // The match is on the model's index field, not its position in the list. A selected index
        // that no model has leaves every button outlined.
        if (model.index == selectedIndex_) {
            button = new EKycStepTwoSelectButtonAction(model, onChanged_);
        } else {
            button = new EKycStepTwoSelectButtonActionNoBg(model, onChanged_);
        }
        buttons_.append(button);
        row_->addWidget(button);
        // A gap follows every button, the last one too; the stretch after them keeps the row
        // packed to the left.
        row_->addSpacing(kGap);
        button->show();
    }
    row_->addStretch();
    // Tells the parent layout that the size hint may have changed with the new buttons.
    updateGeometry();
}

}  // namespace ekyc
