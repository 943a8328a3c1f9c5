/*
 * Runs posted jobs on its own QThread by queuing each as a call on a mailbox object moved to that
 * thread, so they run one at a time in post order. start builds the mailbox and queues a job that
 * queues announced() back on this object's thread; stop latches stopping_, quits and joins.
 */
#include "platform/workers/worker_thread.h"

namespace platform {

WorkerThread::WorkerThread(const QString& name, QObject* parent) : QObject(parent) {
    // Qt gives the system thread this name when it starts.
    thread_.setObjectName(name);
}

WorkerThread::~WorkerThread() {
    stop();
}

void WorkerThread::start() {
    if (mailbox_ || stopping_) {
        return;
    }
    mailbox_ = new QObject;
    mailbox_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, mailbox_, &QObject::deleteLater);
    thread_.start();
    post([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                announced_ = true;
                emit announced();
            },
            Qt::QueuedConnection);
    });
}

void WorkerThread::post(std::function<void()> job) {
    if (!mailbox_ || stopping_) {
        return;
    }
    QMetaObject::invokeMethod(
        mailbox_,
        [this, job = std::move(job)] {
            // A job queued before stop but not yet begun is skipped here.
            if (!stopping_) {
                job();
            }
        },
        Qt::QueuedConnection);
}

void WorkerThread::stop() {
    // Only the first stop acts; a stop before start still latches stopping_, so any later start or
    // post does nothing.
    if (stopping_.exchange(true) || !mailbox_) {
        return;
    }
    thread_.quit();
    thread_.wait();
    // The mailbox went with the thread's last deferred deletions.
    mailbox_ = nullptr;
    announced_ = false;
}

}  // namespace platform
