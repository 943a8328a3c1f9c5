#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace ekyc {

class EKycMediumText;

// A radio picture and its label; a tap anywhere on the row calls back. The page decides what is
// selected.
class EKycRadio : public QWidget {
    Q_OBJECT
public:
    EKycRadio(bool selected, const QString& label, std::function<void()> onTap,
              QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void setLabel(const QString& label);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool selected_ = false;
    QLabel* picture_;
    EKycMediumText* label_;
    std::function<void()> onTap_;
};

}  // namespace ekyc
