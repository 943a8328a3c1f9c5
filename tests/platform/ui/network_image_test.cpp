#include <QBuffer>
#include <QImage>
#include <QTest>

#include "platform/ui/network_image.h"
#include "support/fake_onboarding_service.h"
#include "support/log_capture.h"

using platform::NetworkImage;

namespace {

// 256 KiB, 262144 bytes, the figure quoted in the limit log lines.
constexpr qint64 kLimit = 256 * 1024;

// Encodes a solid width-by-height image as PNG bytes in memory.
QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// A card picture is fetched under the same rules as the service's answers: redirects only within
// the origin and over an allowed transport, and no more than its limit read.
class NetworkImageTest : public QObject {
    Q_OBJECT

private slots:
    void fetches_data() {
        // answer picks the script, shown says whether the picture must load, and logged is the
        // single log line expected on failure.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("logged");
        QTest::newRow("the picture") << "picture" << true << "";
        QTest::newRow("redirect within the origin") << "redirect here" << true << "";
        QTest::newRow("chain of 2 within the origin") << "chain 2" << true << "";
        QTest::newRow("chain of 5 within the origin") << "chain 5" << true << "";
        QTest::newRow("chain of 49 within the origin") << "chain 49" << true << "";
        QTest::newRow("chain leaving the origin at its fourth hop")
            << "chain 5 leaving" << false << "Picture: 302 redirect to localhost refused";
        QTest::newRow("chain of 51") << "chain 51" << false << "Picture: too many redirects";
        QTest::newRow("loop") << "loop" << false << "Picture: too many redirects";
        QTest::newRow("redirect to another host")
            << "redirect there" << false << "Picture: 302 redirect to localhost refused";
        QTest::newRow("endless answer")
            << "endless" << false << "Picture passed its limit of 262144 bytes";
        QTest::newRow("declared too long")
            << "too long" << false << "Picture passed its limit of 262144 bytes";
    }

    void fetches() {
        QFETCH(QString, answer);
        QFETCH(bool, shown);
        QFETCH(QString, logged);
        // elsewhere serves the same picture, so a refused redirect is visible only through its
        // empty request list.
        FakeOnboardingService service;
        FakeOnboardingService elsewhere;
        const QByteArray picture = png(40, 20);
        const FakeOnboardingService::Answer image{200, picture, "image/png"};
        service.script("/card.png", image);
        elsewhere.script("/card.png", image);
        FakeOnboardingService::Answer first = image;
        const auto moved = [](const QString& to) {
            FakeOnboardingService::Answer redirect{302, "", "text/html"};
            redirect.headers = {{"Location", to.toUtf8()}};
            return redirect;
        };
        // With hops 2, /hop/1 redirects to /hop/0, which serves the picture, and /start.png
        // redirects to /hop/1, two redirects in all. For "chain 5 leaving", /hop/2 is rescripted
        // to elsewhere, so the hops are start to 4, 4 to 3, 3 to 2, then 2 out of the origin as
        // the fourth.
        if (answer.startsWith("chain")) {
            // /start.png, then /hop/<n> down to /hop/1, then the picture.
            const int hops = answer.section(' ', 1, 1).toInt();
            for (int hop = hops - 1; hop > 0; --hop) {
                service.script(QStringLiteral("/hop/%1").arg(hop),
                               moved(QStringLiteral("/hop/%1").arg(hop - 1)));
            }
            service.script("/hop/0", image);
            if (answer.endsWith("leaving")) {
                service.script(
                    "/hop/2",
                    moved(QStringLiteral("http://localhost:%1/card.png").arg(elsewhere.port())));
            }
            first = moved(QStringLiteral("/hop/%1").arg(hops - 1));
        } else if (answer == "loop") {
            // /start.png redirects to itself, so only the redirect count can stop it.
            first = moved("/start.png");
        } else if (answer.startsWith("redirect")) {
            const bool here = answer == "redirect here";
            const int port = here ? service.port() : elsewhere.port();
            const QString host = here ? "127.0.0.1" : "localhost";
            first = {302, "", "text/html"};
            first.headers = {
                {"Location", QStringLiteral("http://%1:%2/card.png").arg(host).arg(port).toUtf8()}};
        } else if (answer != "picture") {
            // "endless" streams without end using chunked framing; "too long" declares a
            // Content-Length of 64 * 262144 = 16777216 bytes. Both must stop at the limit.
            first.streamedBytes =
                answer == "endless" ? FakeOnboardingService::Answer::kEndless : 64 * kLimit;
            first.framing = answer == "endless"
                                ? FakeOnboardingService::Answer::Framing::Chunked
                                : FakeOnboardingService::Answer::Framing::ContentLength;
        }
        service.script("/start.png", first);

        LogCapture log;
        // The expected height of 79 is half of 158, matching the 40:20 ratio of the picture.
        NetworkImage view(QUrl(service.baseUrl() + "start.png"), 158, 10, kLimit);
        // The wait below starts only once the first request has arrived.
        QTRY_VERIFY(!service.requestsTo("/start.png").isEmpty());
        // Fifty hops, each a connection of its own, take a while on a busy machine.
        constexpr int kWaitMs = 60000;
        // A refused fetch leaves exactly one log line, an unloaded view and a height of 0.
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(view.isLoaded(), kWaitMs);
            QCOMPARE(view.height(), 79);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(log.lines(), QStringList{logged}, kWaitMs);
            QVERIFY(!view.isLoaded());
            QCOMPARE(view.height(), 0);
        }
        // No row, the leaving chain included, may reach the second service.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // Plain HTTP reaches only this machine, as for the service's calls.
    void aPlainHttpAddressElsewhereIsNotFetched() {
        // The address carries the service's port, so a fetch would show up in its requests. After
        // 200 ms there must be none, and one refusal line naming the host.
        FakeOnboardingService service;
        service.script("/card.png", {200, png(4, 4), "image/png"});
        LogCapture log;
        NetworkImage view(QUrl(QStringLiteral("http://0.0.0.0:%1/card.png").arg(service.port())),
                          158, 10, kLimit);
        QTest::qWait(200);
        QVERIFY(service.requests().isEmpty());
        QVERIFY(!view.isLoaded());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("Picture from 0.0.0.0 refused"));
    }
};

// Builds the application and runs each private slot as a test.
QTEST_MAIN(NetworkImageTest)
#include "network_image_test.moc"
