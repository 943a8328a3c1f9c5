#include <QTest>

#include "../../ekyc/apis/api_test_fixture.h"
#include "platform/links/desktop_url_opener.h"
#include "platform/links/recording_url_opener.h"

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
        QTest::newRow("no host") << "https:///terms.pdf" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }

    void desktopOpensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        DesktopUrlOpener opener;
        QCOMPARE(awaitTask(opener.canOpen(QUrl(address))), openable);
        if (!openable) {
            QVERIFY(!awaitTask(opener.open(QUrl(address))));
        }
    }

    void replacedOpenerIsTheOneUsed() {
        RecordingUrlOpener recording;
        UrlOpener::setInstance(&recording);
        const QUrl url("https://www.kestal.vn/");
        QVERIFY(awaitTask(UrlOpener::instance().canOpen(url)));
        QVERIFY(awaitTask(UrlOpener::instance().open(url)));
        QCOMPARE(recording.opened, QList<QUrl>{url});
        UrlOpener::setInstance(nullptr);
        QVERIFY(&UrlOpener::instance() != &recording);
    }
};

QTEST_MAIN(UrlOpenerTest)
#include "url_opener_test.moc"
