#pragma once

#include <QPointer>
#include <QWidget>

namespace ekyc {

class EKycTextLine;

// The card's place of issue: "Nơi cấp" over a value that wraps within the screen width less 96.
class EKycLabelInfoCMND : public QWidget {
    Q_OBJECT
public:
    explicit EKycLabelInfoCMND(const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToScreen();

    EKycTextLine* value_;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace ekyc
