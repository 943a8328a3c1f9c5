#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ekyc/step_two/account_list/ekyc_account_list_model.h"

class QVBoxLayout;

namespace ekyc {

class EKycAccountListButton;
class EKycStepTwoNotifier;

// The table of the numbers found: a header and one row per number of the chosen length, each
// with its fee, its list price struck through and a "Chọn" button. Nothing at all while the
// search found nothing.
class EKycAccountList : public QWidget {
    Q_OBJECT
public:
    using SelectCallback = std::function<void(const EKycAccountListModel&)>;

    EKycAccountList(EKycStepTwoNotifier* holder, SelectCallback onSelect,
                    QWidget* parent = nullptr);

    // Shows what the state holder holds now.
    void refresh();

    // The shown fee: "Miễn phí" for a fee of "0", else its money text.
    static QString feeText(const QString& fee);
    // "1 500 000 VND"; a text that is not a number is shown as it came.
    static QString moneyText(const QString& amount);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct ShownRow {
        EKycAccountListModel model;
        EKycAccountListButton* button;
    };

    QList<EKycAccountListModel> rowsToShow() const;
    bool showsSame(const QList<EKycAccountListModel>& rows, bool roundedBottom) const;
    void rebuildRows(const QList<EKycAccountListModel>& rows, bool roundedBottom);
    QWidget* makeHeader();
    QWidget* makeRow(const EKycAccountListModel& model, bool roundedBottom);
    void updateButtons();

    EKycStepTwoNotifier* holder_;
    SelectCallback onSelect_;
    QVBoxLayout* column_;
    QList<QWidget*> rowWidgets_;
    QList<ShownRow> shown_;
    bool roundedBottom_ = false;
};

}  // namespace ekyc
