#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>

namespace platform {

// A named background thread that runs posted jobs one at a time, in the order they were posted.
// The owner lives on the UI thread; jobs reply to it with queued calls.
class WorkerThread : public QObject {
    Q_OBJECT

public:
    explicit WorkerThread(const QString& name, QObject* parent = nullptr);
    ~WorkerThread() override;

    // Starts the thread; announced() follows on the owner's thread once the worker takes jobs.
    void start();
    bool isAnnounced() const { return announced_; }
    bool isRunning() const { return thread_.isRunning(); }

    // Ignored before start and after stop.
    void post(std::function<void()> job);
    // Drops the jobs not yet begun, lets a running one finish and joins the thread.
    void stop();

signals:
    void announced();

private:
    QThread thread_;
    // Lives on the worker thread: posted jobs are queued calls on it.
    QObject* mailbox_ = nullptr;
    std::atomic<bool> stopping_{false};
    bool announced_ = false;
};

}  // namespace platform
