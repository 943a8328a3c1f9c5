#pragma once

#include <QWidget>

class QVariantAnimation;

namespace ekyc {

// A spinning arc on a white ring, shown while the card offers have not arrived.
class EKycCircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit EKycCircularProgress(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* spin_;
};

}  // namespace ekyc
