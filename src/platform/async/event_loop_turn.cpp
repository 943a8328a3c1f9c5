/*
 * Suspends a coroutine until a later turn of the event loop. Turn stores the handle in a table
 * under a fresh number and posts a queued call that takes the handle back out and resumes it with
 * true. If the application shuts down first, a post routine resumes whatever is still in the
 * table, and the awaiter reports false.
 */
#include "platform/async/event_loop_turn.h"

#include <QCoreApplication>
#include <QHash>
#include <coroutine>
#include <utility>

namespace platform {

namespace {

// The coroutines waiting for a turn, by number.
QHash<quint64, std::coroutine_handle<>>& waiting() {
    static QHash<quint64, std::coroutine_handle<>> handles;
    return handles;
}

bool endingRegistered = false;

void endWaits() {
    endingRegistered = false;
    // The table is swapped out before resuming, so a coroutine that waits again while being
    // resumed lands in a fresh table rather than the one being walked.
    for (const std::coroutine_handle<> handle : std::exchange(waiting(), {})) {
        handle.resume();
    }
}

class Turn {
public:
    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle) {
        static quint64 lastNumber = 0;
        const quint64 number = ++lastNumber;
        if (!endingRegistered) {
            qAddPostRoutine(endWaits);
            endingRegistered = true;
        }
        waiting().insert(number, handle);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, number] {
                // take() removes the entry, so each coroutine is resumed only once: if endWaits
                // already took it, this call finds nothing and leaves came_ false.
                if (const auto handle = waiting().take(number)) {
                    came_ = true;
                    handle.resume();
                }
            },
            Qt::QueuedConnection);
    }

    bool await_resume() const noexcept { return came_; }

private:
    bool came_ = false;
};

}  // namespace

QCoro::Task<bool> EventLoopTurn::next() {
    Turn turn;
    co_return co_await turn;
}

}  // namespace platform
