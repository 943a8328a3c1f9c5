#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace ekyc {

class EKycMediumText;

// A picture and its label in a row, the picture showing one of two icons; a tap anywhere on the
// row calls back. The page decides which icon shows.
class EKycIconRow : public QWidget {
    Q_OBJECT
public:
    struct Look {
        int picture;
        int spacing;
        QString onIcon;
        QString offIcon;
    };

protected:
    EKycIconRow(Look look, bool on, const QString& label, std::function<void()> onTap,
                QWidget* parent);

    bool isOn() const { return on_; }
    void setOn(bool on);
    void setLabel(const QString& label);

    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Look look_;
    bool on_ = false;
    QLabel* picture_;
    EKycMediumText* label_;
    std::function<void()> onTap_;
};

}  // namespace ekyc
