#pragma once

#include <QAbstractButton>

class QPainter;
class QRectF;
class QVariantAnimation;

namespace ekyc {

// A button that can be busy: while loading, its spinner turns and redraws it; each kind draws
// the spinner its own way from spinAngle() and says how its busy state is set.
class EKycSpinnerButton : public QAbstractButton {
    Q_OBJECT
protected:
    explicit EKycSpinnerButton(QWidget* parent);

    bool isLoading() const { return loading_; }
    void setLoading(bool loading);

    // Degrees, 0 to 360, turning once a second.
    double spinAngle() const;
    // The spinner's arc in `box`: `sweepDegrees` long, clockwise from a start that turns with
    // spinAngle().
    void paintArc(QPainter& painter, const QRectF& box, int sweepDegrees) const;

private:
    bool loading_ = false;
    QVariantAnimation* spin_;
};

}  // namespace ekyc
