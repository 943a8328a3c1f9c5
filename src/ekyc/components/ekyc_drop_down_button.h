#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/components/ekyc_drop_down_button_model.h"

class QComboBox;

namespace ekyc {

// A drop-down over a list of options. It shows the option at the index the page gives and
// reports the id of a picked option; what it shows changes only when the page gives a new
// index. Only a pick from the open menu counts: a wheel step or an arrow key over the closed box
// changes nothing.
class EKycDropDownButton : public QWidget {
    Q_OBJECT
public:
    EKycDropDownButton(QList<EKycDropDownButtonModel> items, int selectedIndex,
                       std::function<void(int)> onChanged, QWidget* parent = nullptr);

    void setItems(const QList<EKycDropDownButtonModel>& items);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int selectedIndex);
    // The title shown; "" while the index lies outside the list.
    QString shownTitle() const;

    QComboBox* comboBox() const { return combo_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(int index);
    void showSelected();

    QList<EKycDropDownButtonModel> items_;
    int selectedIndex_;
    std::function<void(int)> onChanged_;
    QComboBox* combo_;
};

}  // namespace ekyc
