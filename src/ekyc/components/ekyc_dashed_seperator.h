#pragma once

#include <QWidget>

namespace ekyc {

// A rule of 5 x 1 dashes, one per 10 of width, spread from edge to edge.
class EKycDashedSeperator : public QWidget {
    Q_OBJECT
public:
    explicit EKycDashedSeperator(QWidget* parent = nullptr);

    static int dashCount(int width);
    // Left edge of each dash for a rule of the given width.
    static QList<int> dashPositions(int width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ekyc
