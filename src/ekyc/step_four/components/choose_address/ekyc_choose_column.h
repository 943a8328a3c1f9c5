#pragma once

class QString;
class QVBoxLayout;
class QWidget;

namespace ekyc {

// The labelled columns of the choosers: a label over a box, side by side in pairs.
class EKycChooseColumn {
public:
    // The label, an 18-point gap and the box; with an error line, an 8-point gap and an empty
    // 12-point line below.
    static QWidget* make(const QString& label, QWidget* box, bool withErrorLine);
    // Two columns of equal width, 16 points apart.
    static QWidget* pair(QWidget* left, QWidget* right);
    // The three levels of a chooser: the province label and box, then the district and leaf
    // columns side by side; the loading look shares it so that both stay the same.
    static void addLevels(QVBoxLayout* column, QWidget* province, QWidget* district,
                          const QString& leafLabel, QWidget* leaf, bool withErrorLine);
};

}  // namespace ekyc
