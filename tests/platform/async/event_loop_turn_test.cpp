/*
 * Checks what a coroutine awaiting EventLoopTurn::next, or a store write still in flight, meets
 * when its QCoreApplication is destroyed.
 */
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/async/event_loop_turn.h"
#include "platform/storage/key_value_store.h"

using platform::EventLoopTurn;
using platform::KeyValueStore;

namespace {

// Waiting until the coroutine resumes; next() yielding true gives Came, and false gives Ended.
enum class Outcome { Waiting, Came, Ended };

QCoro::Task<> waitForTurn(Outcome* outcome) {
    *outcome = co_await EventLoopTurn::next() ? Outcome::Came : Outcome::Ended;
}

}  // namespace

// Each test makes and ends an application of its own: what matters is what a coroutine still
// waiting meets when the application goes.
class EventLoopTurnTest : public QObject {
    Q_OBJECT

private slots:
    void theTurnComesLater() {
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        Outcome outcome = Outcome::Waiting;
        // The task is kept alive so the coroutine stays suspended at the await; the turn comes
        // only once QTRY_COMPARE spins the loop.
        [[maybe_unused]] auto running = waitForTurn(&outcome);
        QCOMPARE(outcome, Outcome::Waiting);
        QTRY_COMPARE(outcome, Outcome::Came);
    }

    // The coroutine would otherwise wait for good and its frames leak.
    void aWaitStillOpenWhenTheApplicationEndsIsEnded() {
        Outcome outcome = Outcome::Waiting;
        {
            int argc = 0;
            QCoreApplication app(argc, nullptr);
            [[maybe_unused]] auto running = waitForTurn(&outcome);
        }
        // Destroying the application resumed the waiter with false.
        QCOMPARE(outcome, Outcome::Ended);
    }

    void aStoreWriteStillOpenAtTheEndReachesTheDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        KeyValueStore::setFilePath(path);
        KeyValueStore::reset();
        {
            int argc = 0;
            QCoreApplication app(argc, nullptr);
            [[maybe_unused]] auto write = KeyValueStore::instance().setString("DEVICE_TYPE", "P7");
        }
        // The write begun inside the application is on disk after the application is gone, stored
        // under a flutter. prefix.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("flutter.DEVICE_TYPE").toString(),
                 QStringLiteral("P7"));
        KeyValueStore::reset();
    }
};

QTEST_APPLESS_MAIN(EventLoopTurnTest)
#include "event_loop_turn_test.moc"
