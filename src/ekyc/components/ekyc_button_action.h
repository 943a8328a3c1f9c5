#pragma once

#include <QAbstractButton>
#include <functional>

class QVariantAnimation;

namespace ekyc {

// The filled main button. Disabled it is dimmed and ignores taps; busy it shows a spinner in
// place of its title but still passes taps on: pages that must not act twice guard in their
// state holders.
class EKycButtonAction : public QAbstractButton {
    Q_OBJECT
public:
    EKycButtonAction(const QString& title, bool enabled, bool isLoading,
                     std::function<void()> onPressed, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    void setLoading(bool loading);
    void setTitle(const QString& title);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSpinner(QPainter& painter);

    bool loading_ = false;
    std::function<void()> onPressed_;
    QVariantAnimation* spin_;
};

}  // namespace ekyc
