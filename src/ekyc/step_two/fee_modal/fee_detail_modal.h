#pragma once

#include "platform/ui/page.h"

class QAbstractButton;

namespace ekyc {

struct FeeDetailModel;

// The fee schedule laid over the step-two page: a fixed table of the four number packages
// on a dark translucent veil, closed by its "Đóng" button.
class FeeDetailModal : public platform::Page {
    Q_OBJECT
public:
    FeeDetailModal();

    QAbstractButton* closeButton() const { return close_; }

protected:
    void onInserted() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();
    QWidget* makeClosingRow();
    QWidget* makeTable();
    QWidget* makeRow(const FeeDetailModel& model);

    QAbstractButton* close_ = nullptr;
};

}  // namespace ekyc
