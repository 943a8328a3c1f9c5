#pragma once

#include <QAbstractButton>
#include <functional>

namespace ekyc {

// The outlined secondary button; every tap calls back.
class EKycButtonActionNoBg : public QAbstractButton {
    Q_OBJECT
public:
    EKycButtonActionNoBg(const QString& title, std::function<void()> onPressed,
                         QWidget* parent = nullptr);

    void setTitle(const QString& title);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ekyc
