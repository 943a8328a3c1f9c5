#pragma once

#include <functional>

#include "ekyc/components/ekyc_spinner_button.h"

namespace ekyc {

// The small "Chọn" button of a result row. Not enabled it is dimmed and ignores presses; busy
// it shows a spinner in place of its title.
class EKycAccountListButton : public EKycSpinnerButton {
    Q_OBJECT
public:
    EKycAccountListButton(const QString& title, bool enabled, bool busy,
                          std::function<void()> onPressed, QWidget* parent = nullptr);

    bool isBusy() const { return isLoading(); }
    void setBusy(bool busy) { setLoading(busy); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSpinner(QPainter& painter);
};

}  // namespace ekyc
