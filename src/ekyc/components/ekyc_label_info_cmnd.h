#pragma once

#include <QWidget>

namespace ekyc {

class EKycTextLine;

// The card's place of issue: "Nơi cấp" over a value that wraps within the screen width less 96.
class EKycLabelInfoCMND : public QWidget {
    Q_OBJECT
public:
    explicit EKycLabelInfoCMND(const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);

private:
    EKycTextLine* value_;
};

}  // namespace ekyc
