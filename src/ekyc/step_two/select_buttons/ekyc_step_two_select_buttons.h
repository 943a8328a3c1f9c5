#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/step_two/select_buttons/ekyc_step_two_select_button_model.h"

class QHBoxLayout;
class QScrollArea;

namespace ekyc {

// The row of length buttons above the result table; the chosen one is filled. Buttons keep
// their size: a row longer than the screen slides sideways under the finger.
class EKycStepTwoSelectButtons : public QWidget {
    Q_OBJECT
public:
    using ChangeCallback = std::function<void(const EKycStepTwoSelectButtonModel&)>;

    EKycStepTwoSelectButtons(QList<EKycStepTwoSelectButtonModel> models, int selectedIndex,
                             ChangeCallback onChanged, QWidget* parent = nullptr);

    // Shows new buttons or a new choice; the buttons are made again only when either changed.
    void setModels(const QList<EKycStepTwoSelectButtonModel>& models, int selectedIndex);

    const QList<EKycStepTwoSelectButtonModel>& models() const { return models_; }
    int selectedIndex() const { return selectedIndex_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    QList<EKycStepTwoSelectButtonModel> models_;
    int selectedIndex_;
    ChangeCallback onChanged_;
    QScrollArea* area_;
    QWidget* content_;
    QHBoxLayout* row_;
    QList<QWidget*> buttons_;
};

}  // namespace ekyc
