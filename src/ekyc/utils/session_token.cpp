/*
 * Saves the service's token in the shared key-value store under "JWT".
 */
#include "ekyc/utils/session_token.h"

#include "platform/async/unawaited.h"
#include "platform/storage/key_value_store.h"

namespace ekyc {

namespace {

QCoro::Task<> write(platform::KeyValueStore* store, QString jwt) {
    co_await store->setString(QStringLiteral("JWT"), jwt);
}

}  // namespace

QCoro::Task<> SessionToken::store(QString jwt) {
    // Only the store lookup is awaited. A failure of the write itself goes to the debug log
    // through unawaited and never reaches this task's caller.
    auto* store = co_await platform::KeyValueStore::getInstance();
    platform::unawaited(write(store, jwt));
}

}  // namespace ekyc
