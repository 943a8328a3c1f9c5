/*
 * Tests WorkerThread. Once started, its thread announces itself through announced() and
 * isAnnounced(). Posted jobs run in posting order on one thread carrying the worker's name. Jobs
 * posted after stop are dropped, and the system thread ends on stop or on destruction. Threads are
 * counted through /proc/self/task, so these tests depend on Linux.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <mutex>

#include "platform/workers/worker_thread.h"

using platform::WorkerThread;

namespace {

// Threads of this process whose system name starts with `prefix` (Linux keeps 15 characters).
int systemThreadsNamed(const QString& prefix) {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // Each entry is one thread of the process, and its comm file holds the name cut to 15
    // characters, so a prefix match is used.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) &&
            comm.readAll().trimmed().startsWith(prefix.toUtf8())) {
            ++count;
        }
    }
    return count;
}

}  // namespace

class WorkerThreadTest : public QObject {
    Q_OBJECT

private slots:
    void runsJobsInOrderOnItsNamedThread() {
        WorkerThread worker(QStringLiteral("TestWorker"));
        QSignalSpy announced(&worker, &WorkerThread::announced);
        worker.start();
        // Announcement arrives asynchronously, so straight after start() the worker is not yet
        // announced.
        QVERIFY(!worker.isAnnounced());
        QTRY_COMPARE(announced.size(), 1);
        QVERIFY(worker.isAnnounced());

        std::mutex mutex;
        QList<int> order;
        QStringList names;
        int onUiThread = 0;
        for (int i = 0; i < 20; ++i) {
            // Jobs run on the worker's thread, so the shared lists are touched only under the
            // mutex, which the polling below also takes.
            worker.post([&, i] {
                std::lock_guard lock(mutex);
                order << i;
                names << QThread::currentThread()->objectName();
                // Counts jobs that ran on the application's thread; none should.
                onUiThread += QThread::currentThread() == qApp->thread();
            });
        }
        QTRY_VERIFY([&] {
            std::lock_guard lock(mutex);
            return order.size() == 20;
        }());
        QList<int> expected;
        for (int i = 0; i < 20; ++i) {
            expected << i;
        }
        QCOMPARE(order, expected);
        QCOMPARE(names.count("TestWorker"), 20);
        QCOMPARE(onUiThread, 0);
        // Exactly one system thread carries the name, so all twenty jobs shared one thread.
        QCOMPARE(systemThreadsNamed("TestWorker"), 1);
    }

    void stopJoinsTheThreadAndIgnoresLaterJobs() {
        WorkerThread worker(QStringLiteral("StoppedWorker"));
        worker.start();
        QTRY_VERIFY(worker.isAnnounced());

        worker.stop();
        QVERIFY(!worker.isRunning());
        // Qt's threads are detached: the system thread ends a moment after the join.
        QTRY_COMPARE(systemThreadsNamed("StoppedWorker"), 0);

        std::atomic<bool> ran{false};
        // Posted after stop(); the 20 ms wait gives it time to run if it had been queued.
        worker.post([&] { ran = true; });
        QTest::qWait(20);
        QVERIFY(!ran);
    }

    void destroyingARunningWorkerJoinsIt() {
        {
            WorkerThread worker(QStringLiteral("DroppedWorker"));
            worker.start();
            QTRY_COMPARE(systemThreadsNamed("DroppedWorker"), 1);
        }
        // Leaving the scope destroys the running worker, and its system thread disappears shortly
        // after.
        QTRY_COMPARE(systemThreadsNamed("DroppedWorker"), 0);
    }
};

QTEST_MAIN(WorkerThreadTest)
#include "worker_thread_test.moc"
