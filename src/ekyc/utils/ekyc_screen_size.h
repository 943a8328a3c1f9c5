#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class QWidget;

namespace ekyc {

// Keeps a widget sized from the screen: hands the screen's size over now, whenever the widget
// comes into another window and whenever that window changes size. Lives as long as the widget.
class EKycScreenSize : public QObject {
public:
    static void follow(QWidget* widget, std::function<void(QSize)> apply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EKycScreenSize(QWidget* widget, std::function<void(QSize)> apply);
    void refit();

    QWidget* widget_;
    QPointer<QWidget> window_;
    std::function<void(QSize)> apply_;
};

}  // namespace ekyc
