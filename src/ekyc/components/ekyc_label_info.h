#pragma once

#include <QColor>
#include <QWidget>

namespace ekyc {

class EKycTextLine;

// A grey label over its value, both on one line each.
class EKycLabelInfo : public QWidget {
    Q_OBJECT
public:
    EKycLabelInfo(const QString& label, const QString& value, const QColor& valueColor,
                  QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value);
    void setValueColor(const QColor& colour);

    QString value() const;

private:
    EKycTextLine* label_;
    EKycTextLine* value_;
};

}  // namespace ekyc
