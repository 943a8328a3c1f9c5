#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace ekyc {

// The round 80 x 80 capture button of the card pages; while an upload runs it shows a spinner
// in its place and still takes taps.
class EKycStepThreeCaptureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EKycStepThreeCaptureButton(QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    void setLoading(bool loading);

    QSize sizeHint() const override { return {80, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool loading_ = false;
    QVariantAnimation* spin_;
};

}  // namespace ekyc
