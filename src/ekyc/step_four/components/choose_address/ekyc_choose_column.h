#pragma once

class QWidget;
class QString;

namespace ekyc {

// The labelled columns of the choosers: a label over a box, side by side in pairs.
class EKycChooseColumn {
public:
    // The label, an 18-point gap and the box; with an error line, an 8-point gap and an empty
    // 12-point line below.
    static QWidget* make(const QString& label, QWidget* box, bool withErrorLine);
    // Two columns of equal width, 16 points apart.
    static QWidget* pair(QWidget* left, QWidget* right);
};

}  // namespace ekyc
