#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <optional>

namespace platform {

// The preference store shared with the host app. Every key carries a fixed prefix on disk; the
// whole store is read once on first use and then served from memory. Writes reach memory at once
// and the disk afterwards. The session token never reaches the disk.
class KeyValueStore {
public:
    static constexpr const char* kPrefix = "flutter.";

    // Loads the store on the first call of the run.
    static QCoro::Task<KeyValueStore*> getInstance();
    static KeyValueStore& instance();

    std::optional<QString> getString(const QString& key) const;
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> remove(QString key);

    // The file the host shares; by default in the user's application data folder.
    static void setFilePath(const QString& path);
    static QString filePath();
    // Forgets what was loaded, so the next use reads the file again (a new run).
    static void reset();

private:
    explicit KeyValueStore(QHash<QString, QString> values);
    static bool isMemoryOnly(const QString& key);
    static void writeToDisk(const QString& key, const std::optional<QString>& value);

    QHash<QString, QString> values_;
};

}  // namespace platform
