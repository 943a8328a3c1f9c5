/*
 * Keeps one process-wide store. instance() reads every prefixed key from the INI file on first
 * use, strips the prefix and serves later reads from the in-memory hash. setString and remove
 * update the hash at once and then, after one event-loop turn, write that single key to disk; the
 * JWT key is kept in memory only. reset() drops the store, so the next instance() call reads the
 * file again.
 */
#include "platform/storage/key_value_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <memory>

#include "platform/async/event_loop_turn.h"

namespace platform {

namespace {

std::unique_ptr<KeyValueStore>& current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

QString& configuredPath() {
    static QString path;
    return path;
}

}  // namespace

KeyValueStore::KeyValueStore(QHash<QString, QString> values) : values_(std::move(values)) {}

QCoro::Task<KeyValueStore*> KeyValueStore::getInstance() {
    co_return &instance();
}

KeyValueStore& KeyValueStore::instance() {
    auto& store = current();
    if (store) {
        return *store;
    }
    // A disk key made of kPrefix + "lang" is served as "lang"; keys without the prefix are
    // skipped.
    QSettings file(filePath(), QSettings::IniFormat);
    QHash<QString, QString> values;
    const QString prefix = QString::fromLatin1(kPrefix);
    for (const QString& key : file.allKeys()) {
        if (key.startsWith(prefix)) {
            values.insert(key.mid(prefix.size()), file.value(key).toString());
        }
    }
    store.reset(new KeyValueStore(std::move(values)));
    return *store;
}

std::optional<QString> KeyValueStore::getString(const QString& key) const {
    const auto found = values_.constFind(key);
    if (found == values_.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QCoro::Task<bool> KeyValueStore::setString(QString key, QString value) {
    values_.insert(key, value);
    // Memory-only keys return before the await, so they never reach writeToDisk.
    if (isMemoryOnly(key)) {
        co_return true;
    }
    // Written on a later turn, or at once when the application ends first.
    co_await EventLoopTurn::next();
    writeToDisk(key, value);
    co_return true;
}

QCoro::Task<bool> KeyValueStore::remove(QString key) {
    values_.remove(key);
    if (isMemoryOnly(key)) {
        co_return true;
    }
    // As in setString, the disk change waits for the next turn while memory is already updated.
    co_await EventLoopTurn::next();
    writeToDisk(key, std::nullopt);
    co_return true;
}

// Opens the file afresh for each write, writes or removes the prefixed key, and calls sync() to
// flush before returning.
void KeyValueStore::writeToDisk(const QString& key, const std::optional<QString>& value) {
    QSettings file(filePath(), QSettings::IniFormat);
    const QString stored = QString::fromLatin1(kPrefix) + key;
    if (value) {
        file.setValue(stored, *value);
    } else {
        file.remove(stored);
    }
    file.sync();
}

bool KeyValueStore::isMemoryOnly(const QString& key) {
    // A bearer token on disk in the clear could be lifted from a backup or a rooted phone.
    return key == QLatin1String("JWT");
}

void KeyValueStore::setFilePath(const QString& path) {
    configuredPath() = path;
}

// Uses the path set through setFilePath when it is not empty; otherwise it uses
// shared_preferences.ini in the application data folder.
QString KeyValueStore::filePath() {
    if (!configuredPath().isEmpty()) {
        return configuredPath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/shared_preferences.ini");
}

// Drops the loaded store, so the next instance() call reads the file again.
void KeyValueStore::reset() {
    current().reset();
}

}  // namespace platform
