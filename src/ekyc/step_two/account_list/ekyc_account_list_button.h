#pragma once

#include <QAbstractButton>
#include <functional>

class QVariantAnimation;

namespace ekyc {

// The small "Chọn" button of a result row. Not enabled it is dimmed and ignores presses; busy
// it shows a spinner in place of its title.
class EKycAccountListButton : public QAbstractButton {
    Q_OBJECT
public:
    EKycAccountListButton(const QString& title, bool enabled, bool busy,
                          std::function<void()> onPressed, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    void setBusy(bool busy);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSpinner(QPainter& painter);

    bool busy_ = false;
    std::function<void()> onPressed_;
    QVariantAnimation* spin_;
};

}  // namespace ekyc
