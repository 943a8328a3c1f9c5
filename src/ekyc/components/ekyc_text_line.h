#pragma once

#include <QColor>
#include <QLabel>

namespace ekyc {

// A plain-text line in one of the module's fonts and a fixed colour (labels, values, the error
// and help lines of the text fields).
class EKycTextLine : public QLabel {
    Q_OBJECT
public:
    EKycTextLine(const QString& text, const QString& family, int size, int weight,
                 const QColor& colour, QWidget* parent = nullptr);
    // The red line that tells what is wrong with a field; a long message wraps.
    static EKycTextLine* errorLine(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const;
};

}  // namespace ekyc
