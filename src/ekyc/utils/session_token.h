#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace ekyc {

// The bearer token the service issues, kept in the shared store under "JWT".
class SessionToken {
public:
    // Waits for the store, then starts the write without waiting for it.
    static QCoro::Task<> store(QString jwt);
};

}  // namespace ekyc
