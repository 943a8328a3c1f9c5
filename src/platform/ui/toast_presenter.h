#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLabel;

namespace platform {

class Timer;

struct Toast {
    QString message;
    QColor background;
    QColor textColour;
    int fontSize = 14;
    int seconds = 5;
};

// The platform's toast service: messages at the bottom of the module's window, one after
// another, each for its time. Showing returns at once. Everything shown is kept in a history
// that tests read.
class ToastPresenter : public QObject {
    Q_OBJECT
public:
    static ToastPresenter& instance();
    ~ToastPresenter() override;

    void show(const Toast& toast);

    // A toast with this message is on screen or waiting for its turn.
    bool isPending(const QString& message) const;

    const QList<Toast>& history() const { return history_; }
    void clearHistory();

signals:
    void shown(const platform::Toast& toast);

private:
    ToastPresenter() = default;
    void showNext();
    void display(const Toast& toast);

    QList<Toast> history_;
    QList<Toast> queue_;
    QString current_;
    QPointer<QLabel> label_;
    std::unique_ptr<Timer> timer_;
};

}  // namespace platform
