/*
 * Checks how the desktop device model is found and reported. A product-name file is read and
 * trimmed, and "Desktop" is used when the file is missing or holds only blank space. The
 * asynchronous model name, under either platform flavour, must equal that desktop model. Each row
 * writes its file in its own temporary directory, and cleanup sets the flavour back to Other.
 */
#include <QCoro/QCoroTask>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/device/device_info.h"

using platform::DeviceInfo;
using platform::PlatformFlavour;

class DeviceInfoTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every row, so the IOS flavour set by one flavour row cannot reach a later row or
    // test.
    void cleanup() { DeviceInfo::setFlavour(PlatformFlavour::Other); }

    void aDesktopIsNamedByItsProduct_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("model");
        QTest::newRow("product name")
            << true << QByteArray("ThinkPad X1 Carbon Gen 9\n") << "ThinkPad X1 Carbon Gen 9";
        QTest::newRow("blank name") << true << QByteArray(" \n") << "Desktop";
        QTest::newRow("no firmware table") << false << QByteArray() << "Desktop";
    }

    void aDesktopIsNamedByItsProduct() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QString, model);
        QTemporaryDir dir;
        const QString path = dir.filePath("product_name");
        // The no-firmware-table row skips the write, so the path names a file that was never made
        // inside the empty temporary directory.
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(DeviceInfo::desktopModel(path), model);
    }

    // The flavour a desktop host plays changes the client id, not where the model comes from:
    // neither flavour sends the processor or the operating system as the device.
    void theDesktopHostSendsItsModelInEitherFlavour_data() {
        QTest::addColumn<bool>("ios");
        QTest::newRow("android flavour") << false;
        QTest::newRow("ios flavour") << true;
    }

    void theDesktopHostSendsItsModelInEitherFlavour() {
        QFETCH(bool, ios);
        DeviceInfo::setFlavour(ios ? PlatformFlavour::IOS : PlatformFlavour::Other);
        // waitFor blocks until the coroutine finishes, so its result can be compared here
        // directly.
        const std::optional<QString> model = QCoro::waitFor(DeviceInfo::modelName());
        QCOMPARE(model, std::optional<QString>(DeviceInfo::desktopModel()));
        // The model must not be the processor architecture or the system's product name, whichever
        // flavour is set.
        QVERIFY(*model != QSysInfo::currentCpuArchitecture());
        QVERIFY(*model != QSysInfo::prettyProductName());
    }
};

QTEST_GUILESS_MAIN(DeviceInfoTest)
#include "device_info_test.moc"
