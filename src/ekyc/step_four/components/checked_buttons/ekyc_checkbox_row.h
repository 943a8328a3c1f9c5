#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace ekyc {

class EKycMediumText;

// A 12-point checkbox picture and its label; a tap anywhere on the row calls back. The page
// decides whether it is ticked.
class EKycCheckboxRow : public QWidget {
    Q_OBJECT
public:
    EKycCheckboxRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool checked_ = false;
    QLabel* picture_;
    EKycMediumText* label_;
    std::function<void()> onTap_;
};

}  // namespace ekyc
