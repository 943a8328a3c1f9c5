#pragma once

#include <QCoro/QCoroTask>

namespace platform {

// Starts a task nobody waits for: it runs to its end on its own, and an exception it ends with
// is written to the debug log instead of being lost.
void unawaited(QCoro::Task<> task);

}  // namespace platform
