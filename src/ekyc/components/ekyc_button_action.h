#pragma once

#include <functional>

#include "ekyc/components/ekyc_spinner_button.h"

namespace ekyc {

// The filled main button. Disabled it is dimmed and ignores taps; busy it shows a spinner in
// place of its title but still passes taps on: pages that must not act twice guard in their
// state holders.
class EKycButtonAction : public EKycSpinnerButton {
    Q_OBJECT
public:
    EKycButtonAction(const QString& title, bool enabled, bool isLoading,
                     std::function<void()> onPressed, QWidget* parent = nullptr);

    using EKycSpinnerButton::isLoading;
    using EKycSpinnerButton::setLoading;

    void setTitle(const QString& title);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSpinner(QPainter& painter);
};

}  // namespace ekyc
