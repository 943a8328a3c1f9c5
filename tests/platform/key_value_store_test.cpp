/*
 * Tests the key-value store's file backing. Keys are read from an INI file under a fixed prefix
 * and loaded once into memory. Writes reach memory at once and the disk later, and one session key
 * is kept out of the file. init gives each test a new file and resets the singleton, so no test
 * sees another's entries.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/storage/key_value_store.h"

using platform::KeyValueStore;

class KeyValueStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        // The counter makes a new file name per test inside the one temporary directory, which
        // lives as long as the test object.
        path_ = dir_.filePath(QStringLiteral("prefs%1.ini").arg(++count_));
        KeyValueStore::setFilePath(path_);
        // Reset after setting the path, so the next instance() loads from this test's file.
        KeyValueStore::reset();
    }

    void readsOnlyPrefixedHostEntries() {
        {
            QSettings host(path_, QSettings::IniFormat);
            host.setValue("flutter.PARTNER_CODE", "P01");
            // An entry without the prefix is ignored even though it is in the same file.
            host.setValue("CAMPAIGN_CODE", "not ours");
        }
        auto& store = KeyValueStore::instance();
        QCOMPARE(store.getString("PARTNER_CODE"), std::optional<QString>("P01"));
        QCOMPARE(store.getString("CAMPAIGN_CODE"), std::nullopt);
    }

    void loadsOnceAndServesFromMemory() {
        auto& store = KeyValueStore::instance();
        // Written past the already loaded store, so the value is only seen after reset forces a
        // new load.
        QSettings(path_, QSettings::IniFormat).setValue("flutter.CAMPAIGN_CODE", "late");
        QCOMPARE(store.getString("CAMPAIGN_CODE"), std::nullopt);

        KeyValueStore::reset();
        QCOMPARE(KeyValueStore::instance().getString("CAMPAIGN_CODE"),
                 std::optional<QString>("late"));
    }

    void writesReachMemoryAtOnceAndDiskAfter() {
        auto& store = KeyValueStore::instance();
        auto write = store.setString("DEVICE_TYPE", "Pixel 7");
        QCOMPARE(store.getString("DEVICE_TYPE"), std::optional<QString>("Pixel 7"));
        // The write is not finished when setString returns; QTRY_VERIFY runs the event loop until
        // it is.
        QVERIFY(!write.isReady());
        QTRY_VERIFY(write.isReady());
        QCOMPARE(QSettings(path_, QSettings::IniFormat).value("flutter.DEVICE_TYPE").toString(),
                 QStringLiteral("Pixel 7"));

        auto removal = store.remove("DEVICE_TYPE");
        QTRY_VERIFY(removal.isReady());
        QVERIFY(!QSettings(path_, QSettings::IniFormat).contains("flutter.DEVICE_TYPE"));
    }

    void sessionTokenNeverReachesTheDisk() {
        auto& store = KeyValueStore::instance();
        // The other key's write shows that the file was saved at all, so the absence of the JWT
        // entry means something.
        auto token = store.setString("JWT", "eyJ.secret.token");
        auto other = store.setString("DEVICE_TYPE", "iPhone14,2");
        QTRY_VERIFY(token.isReady() && other.isReady());
        QCOMPARE(store.getString("JWT"), std::optional<QString>("eyJ.secret.token"));

        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        QVERIFY(onDisk.contains("iPhone14,2"));
        // Both the value and the key name must be absent from the raw file bytes.
        QVERIFY(!onDisk.contains("secret"));
        QVERIFY(!onDisk.contains("JWT"));
    }

private:
    QTemporaryDir dir_;
    QString path_;
    int count_ = 0;
};

QTEST_MAIN(KeyValueStoreTest)
#include "key_value_store_test.moc"
