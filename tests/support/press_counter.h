#pragma once

#include <QObject>

class QWidget;

// Counts the mouse presses and releases that reach a widget or anything inside it, to tell
// whether a touch was handed on to it.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget* widget);

    int presses() const { return presses_; }
    int releases() const { return releases_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int presses_ = 0;
    int releases_ = 0;
};
