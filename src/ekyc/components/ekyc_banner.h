#pragma once

#include <QWidget>

namespace ekyc {

// The banner at the top of the early pages: the bank's picture centred on white.
class EKycBanner : public QWidget {
    Q_OBJECT
public:
    explicit EKycBanner(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ekyc
