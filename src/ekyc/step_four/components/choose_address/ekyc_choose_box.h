#pragma once

#include <QWidget>
#include <functional>

namespace ekyc {

class EKycMediumText;

// One level's box of the choosers: a grey rounded box with the chosen name (or "Chọn ...") and
// a down arrow. A tap anywhere on it calls back; a box without a callback ignores taps.
class EKycChooseBox : public QWidget {
    Q_OBJECT
public:
    EKycChooseBox(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // A box the customer still has to choose in is outlined in red.
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EKycMediumText* text_;
    std::function<void()> onTap_;
    bool marked_ = false;
};

}  // namespace ekyc
