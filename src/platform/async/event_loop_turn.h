#pragma once

#include <QCoro/QCoroTask>

namespace platform {

// A later turn of the event loop, for work that must not run inside the caller's turn.
class EventLoopTurn {
public:
    // True once a later turn has come; false when the application ended first. A coroutine still
    // waiting then is resumed at once, so that none is left behind for good.
    static QCoro::Task<bool> next();
};

}  // namespace platform
