/*
 * Tests opening addresses. The desktop opener accepts only http and https addresses with a host.
 * It hands them to an xdg-open found on PATH and reports that launcher's exit status. A replaced
 * opener is the one the static accessor returns until null is set back.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/links/desktop_url_opener.h"
#include "platform/links/recording_url_opener.h"
#include "support/api_test_fixture.h"

using namespace platform;

class UrlOpenerTest : public QObject {
    Q_OBJECT

private slots:
    void desktopOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://www.kestal.vn/-/media/terms.pdf" << true;
        QTest::newRow("http") << "http://www.kestal.vn/" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        // A web scheme with an empty host is refused.
        QTest::newRow("no host") << "https:///terms.pdf" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }

    void desktopOpensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        DesktopUrlOpener opener;
        QCOMPARE(awaitTask(opener.canOpen(QUrl(address))), openable);
        // A refused address must fail in open too, not only in canOpen.
        if (!openable) {
            QVERIFY(!awaitTask(opener.open(QUrl(address))));
        }
    }

    // The desktop's launcher says whether a browser took the address; with no launcher and no
    // browser on the machine nothing opens.
    void desktopReportsWhatTheLauncherDid_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("opened");
        // The script writes its first argument to a file next to itself, $0.asked, so the test
        // sees the exact address passed. Exit 0 means opened, and any other status means not
        // opened.
        QTest::newRow("browser found") << "echo \"$1\" > \"$0.asked\"; exit 0" << true;
        QTest::newRow("no browser") << "echo \"$1\" > \"$0.asked\"; exit 3" << false;
        // With an empty launcher no script is written, so nothing named xdg-open is on PATH.
        QTest::newRow("no launcher") << "" << false;
    }

    void desktopReportsWhatTheLauncherDid() {
        QFETCH(QString, launcher);
        QFETCH(bool, opened);
        QTemporaryDir bin;
        const QString script = bin.filePath("xdg-open");
        if (!launcher.isEmpty()) {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(("#!/bin/sh\n" + launcher + "\n").toUtf8());
            file.close();
            // Made executable by its owner so the shell can run it.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // PATH holds only the temporary directory, so this script is the launcher found. The old
        // value is restored right after the call, before any check can return early.
        qputenv("PATH", bin.path().toUtf8());
        // The query holds & and a percent-encoded character, so the launcher must receive the
        // encoded form unchanged.
        const QUrl url("https://www.kestal.vn/terms?a=1&b=%C3%A1");
        const bool result = awaitTask(DesktopUrlOpener().open(url));
        qputenv("PATH", path);

        QCOMPARE(result, opened);
        if (!launcher.isEmpty()) {
            QFile asked(script + ".asked");
            QVERIFY(asked.open(QIODevice::ReadOnly));
            // trimmed drops the newline that echo adds.
            QCOMPARE(asked.readAll().trimmed(), url.toEncoded());
        }
    }

    void replacedOpenerIsTheOneUsed() {
        RecordingUrlOpener recording;
        // Replaces the opener that instance() returns until null is set back.
        UrlOpener::setInstance(&recording);
        const QUrl url("https://www.kestal.vn/");
        QVERIFY(awaitTask(UrlOpener::instance().canOpen(url)));
        QVERIFY(awaitTask(UrlOpener::instance().open(url)));
        QCOMPARE(recording.opened, QList<QUrl>{url});
        // Null restores the default, so instance() no longer returns the recording opener.
        UrlOpener::setInstance(nullptr);
        QVERIFY(&UrlOpener::instance() != &recording);
    }
};

QTEST_MAIN(UrlOpenerTest)
#include "url_opener_test.moc"
